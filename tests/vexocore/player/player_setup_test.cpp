#include "vexocore/player/player_setup.h"

#include <gmock/gmock.h>

#include "support/installation.h"

namespace vexo::core {
namespace {

TEST(PlayerSetup, IsWrittenAsCompactJsonAndReadBack) {
  const PlayerSetup setup = {.Showlist = {{.Start = 61,
                                           .Time = 199,
                                           .TrackTime = 200,
                                           .Artist = "\"Ä\"",
                                           .Type = ItemType::kMsgj,
                                           .OutputCorrection = 7,
                                           .IntroLevel = -0.1,
                                           .Strict = true}},
                             .RestTime = 310,
                             .FrmtCnt = 3,
                             .Restart = true};
  EXPECT_EQ(ToJson(setup),
            R"({"Showlist":[{"Start":61,"Time":199,"TrackTime":200,"Artist":"\"Ä\"","Title":"",)"
            R"("Track":"","Type":"msgj","Format":"","Location":"","Date":0,"FadePoint":0,)"
            R"("OutputCorrection":7,"IntroLevel":-0.1,"BlockName":"","Strict":true,)"
            R"("PreFade":false}],"RestTime":310,"SilTime":0,"FrmtCnt":3,"PlayersRun":false,)"
            R"("Restart":true,"SilDetection":false,"CloseInput":false})");
  EXPECT_EQ(ParsePlayerSetup(ToJson(setup)), setup);
}

TEST(PlayerSetup, AFileIsWrittenBackByteForByte) {
  const std::string file =
      R"({"Showlist":[{"Start":86399,"Time":1999,"TrackTime":2005,"Artist":"A \"B\"",)"
      R"("Title":"Café\\\n","Track":"/station/Audio/Music/Pop/A - B.mp3","Type":"music",)"
      R"("Format":"Pop","Location":"Music/Pop","Date":1798000000,"FadePoint":0,)"
      R"("OutputCorrection":3.25,"IntroLevel":-1e-07,"BlockName":"","Strict":false,)"
      R"("PreFade":true},{"Start":0,"Time":49,"TrackTime":49,"Artist":"Spot","Title":"",)"
      R"("Track":"/station/Audio/Messages/Spot.wav","Type":"msg","Format":"","Location":"",)"
      R"("Date":0,"FadePoint":0,"OutputCorrection":0,"IntroLevel":-120,"BlockName":"news",)"
      R"("Strict":true,"PreFade":false}],"RestTime":1210,"SilTime":0,"FrmtCnt":2,)"
      R"("PlayersRun":true,"Restart":true,"SilDetection":true,"CloseInput":true})";
  const PlayerSetup read = ParsePlayerSetup(file);
  EXPECT_EQ(read.Showlist.at(0).Title, "Caf\u00e9\\\n");
  EXPECT_EQ(ToJson(read), file);
}

TEST(PlayerSetup, SurvivesOddNamesAndDamagedFiles) {
  const PlayerSetup odd = {.Showlist = {{.Title = "Caf\xE9", .IntroLevel = -INFINITY}}};
  EXPECT_EQ(ParsePlayerSetup(ToJson(odd)).Showlist.at(0).Title, "Caf\uFFFD");
  for (const char* text : {"", "[1]", R"({"RestTime":)", R"({"Showlist":3,"FrmtCnt":"x","Y":1})"}) {
    EXPECT_EQ(ParsePlayerSetup(text), PlayerSetup()) << text;
  }
}

TEST(PlayerSetup, AFileThatCannotBeDecodedIsToldAndRestoresNothing) {
  test::Installation station;
  const std::string path = station.dir.Write("Format/restart.json", R"({"RestTime":)");
  EXPECT_EQ(LoadPlayerSetup(station.settings.FormatDir, &station.logs), PlayerSetup());
  EXPECT_EQ(station.Log(),
            fmt::format("2026/03/04 12:00:00 damaged player state file: {}: it holds no JSON "
                        "object; the backup player begins a new playlist\n",
                        path));
  station.logs.DeleteLog();
  ASSERT_TRUE(SavePlayerSetup(station.settings.FormatDir, {.FrmtCnt = 2}));
  EXPECT_EQ(LoadPlayerSetup(station.settings.FormatDir, &station.logs)->FrmtCnt, 2);
  EXPECT_EQ(station.Log(), "");
}

}  // namespace
}  // namespace vexo::core

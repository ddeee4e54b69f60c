#include <gmock/gmock.h>

#include "libs/funcs/files.h"
#include "support/full_disk.h"
#include "support/installation.h"
#include "vexocore/playlist/container.h"
#include "vexocore/playlist/format_file.h"
#include "vexocore/playlist/history.h"
#include "vexocore/playlist/message_data.h"

namespace vexo::core {
namespace {

using testing::ElementsAre;

class PlaylistFiles : public testing::Test, protected test::Installation {};

Stringlist Tracks(const Playitemlist& items) {
  Stringlist tracks;
  for (const Playitem& item : items) tracks.push_back(item.Track);
  return tracks;
}

TEST_F(PlaylistFiles, AContainerIsWrittenLineByLineAndReadBack) {
  const Container news = {"news", true, false, 60, {{"msg", "Spot", "Spot.adi", true}}};
  ASSERT_TRUE(SaveContainer(settings, news));
  EXPECT_EQ(dir.Read("Containers/news.con"),
            "name=:=news\r\nactive=:=true\r\nstrict=:=false\r\ntime=:=60\r\n"
            "data=:=msg;Spot.adi;Spot;true");

  dir.Write("Containers/ads.con", "junk\ndata=:=msg;a.adi;a\nactive=:=TRUE\nname=:=ads \n");
  EXPECT_THAT(GetContainers(settings, true), ElementsAre(Container{"ads"}, news));
  EXPECT_THAT(GetContainers(settings, false), ElementsAre(news));
}

/// The error log after three readings of a file.
template <typename Read>
std::string ToldAfterThreeReadings(test::Installation& station, const Read& read) {
  station.logs.DeleteLog();
  for (int reading = 0; reading < 3; ++reading) read();
  return station.Log();
}

TEST_F(PlaylistFiles, WhatNoSaveWritesInAContainerIsToldOnce) {
  const struct {
    std::string text;
    std::string told;
  } cases[] = {
      {"", "it holds no values; its break is not played"},
      {"name=:=ads\r\nactive=:=true\r\nstri",
       "a line holds no value; what cannot be read is left out of its break"},
      {"name=:=ads\r\nactive=:=true\r\nstrict=:=false",
       "it lacks its \"time\" line; what cannot be read is left out of its break"},
      {"name=:=news\r\nactive=:=false\r\nstrict=:=false\r\ntime=:=0",
       "the name in it is not that of the file; its break is not played"},
      {"name=:=ads\r\nactive=:=true\r\nstrict=:=false\r\ntime=:=0\r\ndata=:=msg;a.adi;a",
       "a message of its break lacks fields; what cannot be read is left out of its break"},
  };
  const std::string path = dir.Path("Containers/ads.con");
  for (const auto& [text, told] : cases) {
    dir.Write("Containers/ads.con", text);
    EXPECT_EQ(ToldAfterThreeReadings(*this, [&] { GetContainers(settings, true, &logs); }),
              fmt::format("2026/03/04 12:00:00 damaged container file: {}: {}\n", path, told));
  }
  ASSERT_TRUE(SaveContainer(settings, {"ads", true, false, 0, {{"msg", "a", "a.adi", false}}}));
  EXPECT_EQ(ToldAfterThreeReadings(*this, [&] { GetContainers(settings, true, &logs); }), "");
}

TEST_F(PlaylistFiles, AContainerFileIsWrittenBackByteForByte) {
  const std::string file =
      "name=:=news\r\nactive=:=true\r\nstrict=:=true\r\ntime=:=930\r\n"
      "data=:=msg;Spot.adi;Spot - One;false\r\ndata=:=msgo;Jingle.adi;Jingle;true";
  dir.Write("Containers/news.con", file);
  const Container news = GetContainer(settings.ContainerDir, "news.con", &logs).value();
  EXPECT_EQ(news.Data.at(0).Name, "Spot - One");
  ASSERT_TRUE(SaveContainer(settings, news));
  EXPECT_EQ(dir.Read("Containers/news.con"), file);
  EXPECT_EQ(Log(), "");
}

TEST_F(PlaylistFiles, AYesIsOnlyTrueOrTrueAsItStands) {
  dir.Write("Containers/a.con",
            "  name=:=a  \r\nactive=:=true \r\nstrict=:= true\r\ntime=:=0\r\n"
            "data=:=msg;a.adi;a; true");
  const Container read = GetContainer(settings.ContainerDir, "a.con").value();
  EXPECT_EQ(read.Name, "a");
  EXPECT_TRUE(read.Active);
  EXPECT_FALSE(read.Strict);
  EXPECT_FALSE(read.Data.at(0).Random);
}

TEST_F(PlaylistFiles, AFailedSaveKeepsTheContainerAndANameCannotLeaveItsFolder) {
  ASSERT_TRUE(SaveContainer(settings, {"news", true}));
  EXPECT_FALSE(SaveContainer(settings, {"../news"}));
  {
    const test::FullDisk full;
    EXPECT_FALSE(SaveContainer(settings, {"news", false}));
  }
  EXPECT_THAT(GetContainers(settings, true), ElementsAre(Container{"news", true}));
}

TEST_F(PlaylistFiles, AMessageIsDueOnlyInTheMarkedHoursOfThePlanInForce) {
  MessageData spot = {.Track = "Messages/My.Spot.wav", .Type = "msg", .Repeat = false};
  spot.Weekdata[0][2][12] = "x";
  spot.Weekdata[1][0][0] = "x";
  spot.Weekdata[1][0][1] = "X";
  ASSERT_TRUE(SaveMessageData(settings, spot));
  EXPECT_EQ(GetMessageData(settings, "My.Spot.adi"), spot);

  const LocalTime first_monday = {2027, 1, 4, 0}, wednesday_noon = {2026, 3, 4, 12};
  EXPECT_EQ(LoadMessageData(settings, "My.Spot.adi", first_monday),
            dir.Path("Audio/Messages/My.Spot.wav"));
  EXPECT_FALSE(LoadMessageData(settings, "Other.adi", first_monday));
  EXPECT_FALSE(spot.IsDue({2027, 1, 4, 1}));
  EXPECT_FALSE(spot.IsDue({2027, 1, 11, 0}));
  EXPECT_FALSE(spot.IsDue(wednesday_noon));
  spot.Repeat = true;
  EXPECT_TRUE(spot.IsDue(wednesday_noon));
  EXPECT_FALSE(spot.IsDue(first_monday));
}

TEST_F(PlaylistFiles, ADamagedDayLeavesTheRestOfTheWeek) {
  const std::string day = Join(Stringlist(24, "x"), ";");
  dir.Write("Messagedata/a.adi", "track=:=Other\\a.wav\nweeknr=:=0=:=" + day + "#x;x#" + day);
  const auto message = GetMessageData(settings, "a.adi");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->Track, "Other/a.wav");
  Stringlist cells;
  for (const auto& hours : message->Weekdata.at(0)) cells.push_back(hours[0]);
  EXPECT_THAT(cells, ElementsAre("x", "", "x", "", "", "", ""));
}

TEST_F(PlaylistFiles, WhatNoSaveWritesInAMessageScheduleIsToldOnce) {
  const std::string head = "track=:=Messages/a.wav\r\ntype=:=msg\r\nrepeat=:=true\r\n";
  const std::string day = Join(Stringlist(24, "x"), ";");
  const struct {
    std::string text;
    std::string_view told;
  } cases[] = {
      {"\x93\x11", "it holds no values"},
      {head + "weeknr=:=0=:=" + day + "#x;x#" + day, "the plan of a week lacks hours"},
      {head, "it lacks lines"},
      {head + "weeknr=:=0", "the plan of a week lacks hours"},
      {head + "weeknr", "a line holds no value"},
  };
  const std::string path = dir.Path("Messagedata/a.adi");
  for (const auto& [text, told] : cases) {
    dir.Write("Messagedata/a.adi", text);
    EXPECT_EQ(ToldAfterThreeReadings(*this,
                                     [&] {
                                       LoadMessageData(settings, "a.adi", {2026, 3, 4, 12}, &logs);
                                     }),
              fmt::format("2026/03/04 12:00:00 damaged message schedule file: {}: {}; the message "
                          "plays only where its plan can be read\n",
                          path, told));
  }
  ASSERT_TRUE(SaveMessageData(settings, {.Track = "Messages/a.wav", .Type = "msg"}));
  EXPECT_EQ(ToldAfterThreeReadings(*this, [&] { GetMessageData(settings, "a.adi", &logs); }), "");
}

TEST_F(PlaylistFiles, AMessageScheduleIsWrittenBackByteForByte) {
  const std::string day = Join(Stringlist(24, "."), ";");
  const std::string week = Join(Stringlist(7, day), "#");
  std::string file = "track=:=Other/Spot One.wav\r\ntype=:=msgo\r\nrepeat=:=false";
  for (int number = 0; number <= 53; ++number) {
    file += fmt::format("\r\nweeknr=:={}=:={}", number, number == 1 ? "x" + week.substr(1) : week);
  }
  dir.Write("Messagedata/Spot One.adi", file);
  const MessageData read = GetMessageData(settings, "Spot One.adi", &logs).value();
  EXPECT_EQ(read.Weekdata.at(1)[0][0], "x");
  ASSERT_TRUE(SaveMessageData(settings, read));
  EXPECT_EQ(dir.Read("Messagedata/Spot One.adi"), file);
  EXPECT_EQ(Log(), "");
}

TEST_F(PlaylistFiles, TheFormatAndTheHistoryAreWrittenBackByteForByte) {
  const std::string format = "Music/A\r\nMusic/B\r\nJingles/Ids\r\nMusic/A";
  dir.Write("Format/format.fmt", format);
  ASSERT_TRUE(SaveFormat(settings.AudioDir, Join(LoadFormat(settings.FormatDir), "\r\n")));
  EXPECT_EQ(dir.Read("Audio/format.fmt"), format);

  const std::string history =
      "Ann - Hit;1850;28800;music;A;Music/A;1704096000\r\n"
      "Station - Id;29;28985;jingle;Ids;Jingles/Ids;1704096185\r\n"
      "Spot - ;49;29014;msgo;;Other;1704096214\r\n";
  dir.Write("Format/playedtracks.lst", history);
  Playitemlist read = LoadHistory(settings.FormatDir, 0, INT64_MAX);
  std::ranges::reverse(read);
  for (const Playitem& item : read) ASSERT_TRUE(SavePlayedItem(settings.AudioDir, item));
  EXPECT_EQ(dir.Read("Audio/playedtracks.lst"), history);
}

TEST_F(PlaylistFiles, AFormatInTheAudioFolderMovesButIsNeverLost) {
  const std::string legacy = dir.Write("Audio/format.fmt", " Music\\Pop \r\n\r\nJingles/Ids");
  AdoptLegacyFormat(settings.AudioDir, settings.AudioDir);
  AdoptLegacyFormat(settings.AudioDir, dir.Path("missing"));
  EXPECT_TRUE(Exist(legacy));
  AdoptLegacyFormat(settings.AudioDir, settings.FormatDir);
  EXPECT_FALSE(Exist(legacy));
  EXPECT_THAT(LoadFormat(settings.FormatDir), ElementsAre("Music/Pop", "Jingles/Ids"));
}

TEST_F(PlaylistFiles, NoFileNameBreaksAHistoryLine) {
  const Playitem item = {.Start = 61,
                         .TrackTime = 199,
                         .Artist = "A;B",
                         .Title = "C\nD",
                         .Type = ItemType::kMusic,
                         .Format = "Pop",
                         .Location = "Music/Pop",
                         .Date = 7199};
  ASSERT_TRUE(SavePlayedItem(settings.FormatDir, item));
  EXPECT_EQ(dir.Read("Format/playedtracks.lst"), "A B - C D;199;61;music;Pop;Music/Pop;7199\r\n");
}

TEST_F(PlaylistFiles, TheHistoryIsReadNewestFirstAroundDamagedLines) {
  EXPECT_THAT(LoadPlayedMusic(settings.FormatDir, 5), ElementsAre());
  std::string text;
  for (int i = 0; i < 500; ++i) text += fmt::format("Old - {};1;2;music;f;l;0\r\n", i);
  dir.Write("Format/playedtracks.lst", text +
                                           "Ann-Lee - Hit;1;2;music;f;l;3600\r\n"
                                           "Id;1;2;jingle;f;l;7199\r\n"
                                           "short;1;2\r\n ;1;2;music;f;l;3600\r\n\r\n"
                                           "No - Date;1;2;music");
  EXPECT_THAT(Tracks(LoadPlayedMusic(settings.FormatDir, 3)),
              ElementsAre("No - Date", "Ann - Lee", "Old - 499"));
  EXPECT_THAT(LoadPlayedMusic(settings.FormatDir, 0), ElementsAre());
  EXPECT_THAT(Tracks(LoadHistory(settings.FormatDir, 1, 1)), ElementsAre("Id - ", "Ann - Lee"));
  const Stringlist old = Tracks(LoadHistory(settings.FormatDir, 0, 0));
  ASSERT_EQ(old.size(), 500);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(old[i], fmt::format("Old - {}", 499 - i));
}

TEST_F(PlaylistFiles, TheNewestLineThatThePlayerDidNotWriteIsToldOnce) {
  const std::string good = "A - B;199;61;music;Pop;Music/Pop;7199\r\n";
  const std::string path = dir.Path("Format/playedtracks.lst");
  const auto read = [&] { LoadPlayedMusic(settings.FormatDir, 3, &logs); };
  const auto told = [&](size_t byte) {
    return fmt::format(
        "2026/03/04 12:00:00 damaged history file: {}: the line at byte {} is not "
        "an entry as the player writes it; what cannot be read of it is left out\n",
        path, byte);
  };
  dir.Write("Format/playedtracks.lst", "");
  EXPECT_EQ(ToldAfterThreeReadings(*this, read), "");

  dir.Write("Format/playedtracks.lst", good + "\x93\x11;;\r\n" + good + "A - B;199;6");
  EXPECT_EQ(ToldAfterThreeReadings(*this, read), told(2 * good.size() + 6));

  dir.Write("Format/playedtracks.lst", good + "\x93\x11;;\r\n" + good);
  EXPECT_EQ(ToldAfterThreeReadings(*this, read), told(good.size()));
  // The player goes on writing behind it.
  EXPECT_EQ(ToldAfterThreeReadings(*this,
                                   [&] {
                                     SavePlayedItem(settings.FormatDir,
                                                    {.Type = ItemType::kJingle});
                                     read();
                                   }),
            "");
}

}  // namespace
}  // namespace vexo::core

#include "vexo/config/player_setup_page.h"

#include <gmock/gmock.h>

#include "libs/funcs/files.h"
#include "page_rig.h"

namespace vexo::app::config {
namespace {

using test::PlayerPageTest;

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using PlayerSetupPageTest = PlayerPageTest<PlayerSetupPage>;

TEST_F(PlayerSetupPageTest, TheSilenceTimeShowsInWholeStepsAndIsStoredInTenths) {
  settings.SilTime = 905;
  PlayerSetupPage& page = Open();
  EXPECT_EQ(page.Minutes().Selection(), 1);
  EXPECT_EQ(page.Seconds().Selection(), 30);
  EXPECT_THAT(TakeSentKeys(), IsEmpty());

  Click(Plus(page.Minutes()));
  Wait(600);
  EXPECT_EQ(settings.SilTime, 1500) << "2 minutes and 30 seconds";
  EXPECT_THAT(TakeSentKeys(), ElementsAre("siltime"));

  cells.BLOCKSND = true;
  Click(Plus(page.Seconds()));
  Wait(600);
  EXPECT_EQ(settings.SilTime, 1550);
  EXPECT_THAT(TakeSentKeys(), IsEmpty());
}

TEST_F(PlayerSetupPageTest, EachLevelControlWritesItsFieldAndSendsItsKey) {
  struct Case {
    int column, row;  // Of the player box.
    std::string_view key;
    std::function<double()> field;
  };
  const std::vector<Case> cases = {
      {0, 0, "silendlevel", [&] { return settings.SilEndLevel; }},
      {1, 0, "silendleveljingle", [&] { return settings.SilEndLevelJingle; }},
      {2, 0, "siltracksrepeat", [&] { return double(settings.SilTracksRepeat); }},
      {0, 1, "silinlevthld", [&] { return double(settings.SilInLevThld); }},
      {1, 1, "playervolume", [&] { return settings.PlayerVolume; }},
      {2, 1, "silgainfall", [&] { return settings.SilGainFall; }},
      {3, 1, "introgain", [&] { return settings.IntroGain; }},
  };
  Open();
  for (const Case& c : cases) {
    const double before = c.field();
    // The plus at the right end of the stepper: columns from 214, 189 apart; rows at 85 and 128.
    Click({214 + c.column * 189 + 177, (c.row == 0 ? 85 : 128) + 11});
    Wait(600);
    EXPECT_NE(c.field(), before) << c.key;
    EXPECT_THAT(TakeSentKeys(), ElementsAre(c.key));
  }
}

TEST_F(PlayerSetupPageTest, ASecondsValueOffTheGridShowsTheFirstEntry) {
  settings.SilTime = 370;
  EXPECT_EQ(Open().Seconds().Selection(), 0);
}

TEST_F(PlayerSetupPageTest, SilenceDetectionIsRefusedWithABufferTooSmallForTheRate) {
  struct Case {
    double srate;
    int64_t buffer;
    std::string_view asked;  // Empty: no warning.
  };
  PlayerSetupPage& page = Open();
  for (const Case& c : {Case{192000, 512, "1024"}, Case{192000, 1024, ""}, Case{96000, 256, "512"},
                        Case{44100, 128, "256"}, Case{48000, 128, ""}}) {
    settings.Srate = c.srate;
    settings.BufferSize = c.buffer;
    settings.SilDetectionOn = false;
    page.DetectionActive().SetChecked(false);
    frame.boxes.clear();
    Click(page.DetectionActive());
    Wait(600);
    if (c.asked.empty()) {
      EXPECT_TRUE(settings.SilDetectionOn) << c.srate;
      EXPECT_THAT(TakeSentKeys(), ElementsAre("sildetection"));
      EXPECT_THAT(frame.boxes, IsEmpty());
    } else {
      EXPECT_FALSE(settings.SilDetectionOn) << c.srate;
      EXPECT_FALSE(page.DetectionActive().IsChecked()) << "the box shows detection off";
      EXPECT_THAT(TakeSentKeys(), IsEmpty());
      ASSERT_EQ(frame.boxes.size(), 1u);
      EXPECT_THAT(frame.boxes[0], HasSubstr(fmt::format("is {}.", c.buffer)));
      EXPECT_THAT(frame.boxes[0], HasSubstr(fmt::format("of {} or higher.", c.asked)));
    }
  }
  settings.BufferSize = 64;
  Click(page.DetectionActive());  // Clearing it never warns.
  EXPECT_FALSE(settings.SilDetectionOn);
  EXPECT_THAT(TakeSentKeys(), ElementsAre("sildetection"));
}

TEST_F(PlayerSetupPageTest, EachLineOfSendToIsARecipientAndTestMailsGoThroughTheDispatch) {
  std::vector<core::EmailVars> mails;
  ASSERT_TRUE(
      events.sendmail.Register([&](const core::EmailVars& mail) { mails.push_back(mail); }));
  PlayerSetupPage& page = Open();
  Click(page.Recipients());
  for (std::string_view line : {"a@x", "b@x"}) {
    Type(line);
    Key(zunt::KeyEnter);
  }
  EXPECT_THAT(settings.SilRecipients, ElementsAre("a@x", "b@x", ""));

  settings.SilSubject = "silence";
  Click(page.TestButton());
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_THAT(mails[0].To, ElementsAre("a@x", "b@x", ""));
  EXPECT_EQ(mails[0].Subject, "silence");
}

TEST_F(PlayerSetupPageTest, AChosenAudioFolderMovesTheMessageFoldersWithIt) {
  PlayerSetupPage& page = Open();
  Click(page.SearchButton());
  ASSERT_TRUE(frame.FileDlg());
  tovu::FileSearch* dialog = frame.FileDlg().Get();
  Click(page.SearchButton());
  EXPECT_EQ(frame.FileDlg().Get(), dialog) << "one chooser at a time";

  for (std::string_view text : {"/Music", "select"}) {
    Wait(400);  // Not a double click.
    ClickText(text);
  }
  const std::string chosen = dir.Path("Audio/Music");
  EXPECT_EQ(settings.AudioDir, chosen);
  EXPECT_EQ(settings.MessageDir, chosen + "/Messages");
  EXPECT_EQ(settings.OtherDir, chosen + "/Other");
  EXPECT_TRUE(IsDir(settings.OtherDir));
  EXPECT_EQ(page.AudioDirDisplay().Text(), chosen);
  EXPECT_FALSE(frame.FileDlg()) << "the chooser has gone";

  Wait(400);
  Click(page.SearchButton());
  ASSERT_TRUE(frame.FileDlg());
  Close();
  EXPECT_FALSE(frame.FileDlg()) << "no chooser stays to answer a page that has gone";
}

TEST_F(PlayerSetupPageTest, APresetShowsItsGainBeforeContainers) {
  PlayerSetupPage& page = Open();
  settings.SilGainFall = -2.5;
  page.ShowSettings();
  EXPECT_DOUBLE_EQ(page.GainFall().SelectionFloat(), -2.5);
  EXPECT_THAT(TakeSentKeys(), IsEmpty());
}

}  // namespace
}  // namespace vexo::app::config

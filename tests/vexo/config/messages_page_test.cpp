#include "vexo/config/messages_page.h"

#include <gmock/gmock.h>

#include "libs/funcs/files.h"
#include "libs/funcs/text.h"
#include "page_rig.h"

namespace vexo::app::config {
namespace {

using test::PlayerPageTest;

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::string Plan(std::string_view cell) {
  return Join(Stringlist(7, Join(Stringlist(24, std::string(cell)), ";")), "#");
}

class MessagesPageTest : public PlayerPageTest<MessagesPage> {
 protected:
  MessagesPageTest() {
    dir.Write("import/news1.wav", "RIFF");
    cells.lastDir = dir.Path("import");
  }

  MessagesPage& OpenShown() {
    MessagesPage& page = Open();
    page.Refresh();
    return page;
  }

  void SlowClick(zunt::Point point) {
    Wait(400);
    Click(point);
  }
  void SlowClick(const zunt::Control& control) { SlowClick(Middle(control)); }
  void SlowClickText(std::string_view text) {
    Wait(400);
    ClickText(text);
  }

  /// "new", a target, and the file from the import folder.
  void NewMessage(MessagesPage& page, std::string_view target) {
    SlowClick(page.New());
    SlowClickText(target);
    SlowClick(page.Search());
    SlowClickText("news1.wav");
    SlowClickText("select");
  }

  std::string Schedule(std::string_view name) const {
    return dir.Read("Messagedata/" + std::string(name) + ".adi");
  }
};

TEST_F(MessagesPageTest, ANewMessageIsCopiedAndSavedForEveryWeekWithItsKind) {
  MessagesPage& page = OpenShown();
  NewMessage(page, "other");
  EXPECT_EQ(page.Track().Text(), "Other/news1.wav");
  SlowClick(page.FillAll());
  SlowClick(page.Save());

  EXPECT_EQ(dir.Read("Audio/Other/news1.wav"), "RIFF");
  const std::string text = Schedule("news1");
  EXPECT_THAT(text, HasSubstr("track=:=Other/news1.wav\r\ntype=:=msgo\r\nrepeat=:=true\r\n"));
  EXPECT_THAT(text, HasSubstr("weeknr=:=0=:=" + Plan("x") + "\r\n"));
  EXPECT_EQ(std::ssize(SplitLines(text)), 3 + 54);
  EXPECT_EQ(cells.lastDir, dir.Path("import"));
  ASSERT_EQ(page.MessageList().GetItemCount(), 1);
  EXPECT_TRUE(page.MessageList().IsEnabled());
  EXPECT_FALSE(page.Save().IsEnabled()) << "the editor is empty again";
  EXPECT_FALSE(page.New().IsChecked());
}

TEST_F(MessagesPageTest, AScheduleForOneWeekOpensOnThisWeekAndFlushesWithItsKind) {
  const int week = clock.Local().IsoWeek();
  dir.Write("Messagedata/spot.adi",
            fmt::format("track=:=Other/spot.wav\r\ntype=:=msgj\r\nrepeat=:=false\r\n"
                        "weeknr=:={}=:={}",
                        week, Plan("x")));
  MessagesPage& page = OpenShown();
  SlowClickText("spot");
  EXPECT_EQ(page.WeekModes().Selection(), 1) << "selected week";
  EXPECT_EQ(page.WeekChoice().Selection(), week);
  EXPECT_TRUE(page.Plan().GetData()[3][12]);

  SlowClick(page.WeekModes());  // The middle choice again: marks a change.
  SlowClickText("every week");
  page.Flush(FlushMoment::kPlayerPageChange);
  const std::string text = Schedule("spot");
  EXPECT_THAT(text, HasSubstr("type=:=msgj\r\nrepeat=:=true"));
  EXPECT_FALSE(page.Save().IsEnabled());
  EXPECT_TRUE(page.MessageList().IsEnabled());
}

TEST_F(MessagesPageTest, ARangeBeyondTheYearIsRefusedAndAProcessedRangeWaitsForSave) {
  MessagesPage& page = OpenShown();
  NewMessage(page, "messages");
  SlowClickText("week range");
  SlowClick(page.BeginWeek());
  Type("60");
  SlowClick(page.EndWeek());
  Type("70");
  SlowClick(page.FillAll());
  SlowClick(page.Process());
  EXPECT_THAT(frame.boxes, ElementsAre(HasSubstr("Value error\nThe begin week is 60.")));

  SlowClick(page.BeginWeek());
  Key(zunt::KeyBackspace);
  Key(zunt::KeyBackspace);
  Type("52");
  SlowClick(page.Process());
  EXPECT_TRUE(page.Editing().Changed());
  EXPECT_TRUE(page.Save().IsEnabled());
  page.Flush(FlushMoment::kClose);
  const std::string text = Schedule("news1");
  EXPECT_THAT(text, HasSubstr("type=:=msg\r\nrepeat=:=false"));
  EXPECT_THAT(text, HasSubstr("weeknr=:=53=:=" + Plan("x")));
  EXPECT_THAT(text, HasSubstr("weeknr=:=1=:=" + Plan(".")));
}

TEST_F(MessagesPageTest, NothingIsSavedWithoutAFileAndATakenNameIsAskedFor) {
  MessagesPage& page = OpenShown();
  SlowClick(page.New());
  SlowClick(page.WipeAll());
  SlowClick(page.Save());
  EXPECT_THAT(frame.boxes, ElementsAre(HasSubstr("Error\nChoose an audio file first")));
  page.Flush(FlushMoment::kPlayerPageChange);
  EXPECT_THAT(ScanDir(settings.MessagedataDir), IsEmpty()) << "no \".adi\" without a name";

  dir.Write("Messagedata/news1.adi", "track=:=Messages/news1.mp3\r\ntype=:=msg");
  page.Refresh();
  NewMessage(page, "other");
  EXPECT_EQ(page.Track().Text(), "") << "waits for the answer";
  SlowClickText("no");
  EXPECT_EQ(page.Track().Text(), "");
  EXPECT_FALSE(Exist(dir.Path("Audio/Other/news1.wav")));
  SlowClick(page.Search());
  SlowClickText("news1.wav");
  SlowClickText("select");
  SlowClickText("yes");
  EXPECT_EQ(page.Track().Text(), "Other/news1.wav");
}

TEST_F(MessagesPageTest, ShowingThePageEndsAnUnsavedNewMessage) {
  MessagesPage& page = OpenShown();
  SlowClick(page.New());
  EXPECT_FALSE(page.MessageList().IsEnabled());
  page.Refresh();
  EXPECT_FALSE(page.New().IsChecked());
  EXPECT_TRUE(page.MessageList().IsEnabled());
  EXPECT_FALSE(page.Plan().IsEnabled());
  EXPECT_EQ(page.Editing().Message(), nullptr);
}

TEST_F(MessagesPageTest, ClosingTakesTheQuestionAlong) {
  dir.Write("Messagedata/spot.adi", "track=:=Messages/spot.wav\r\ntype=:=msg");
  MessagesPage& page = OpenShown();
  SlowClickText("spot");
  SlowClick(page.Remove());
  ASSERT_TRUE(FindText("Do you also want to delete the audio file?"));
  Close();
  EXPECT_FALSE(FindText("Do you also want to delete the audio file?"));
  EXPECT_TRUE(Exist(dir.Path("Messagedata/spot.adi")));
}

TEST_F(MessagesPageTest, RemovingAsksAboutTheAudioFileAndKeepsFilesOutsideTheAudioFolder) {
  dir.Write("Audio/Messages/spot.wav", "RIFF");
  dir.Write("Messagedata/spot.adi", "track=:=Messages/spot.wav\r\ntype=:=msg");
  dir.Write("precious.wav", "keep");
  dir.Write("Messagedata/evil.adi", "track=:=../precious.wav\r\ntype=:=msg");
  MessagesPage& page = OpenShown();

  SlowClickText("spot");
  SlowClick(page.Remove());
  EXPECT_FALSE(page.Remove().IsEnabled()) << "the editor empties at once";
  SlowClickText("yes");
  EXPECT_FALSE(Exist(dir.Path("Audio/Messages/spot.wav")));

  SlowClickText("evil");
  SlowClick(page.Remove());
  SlowClickText("yes");
  EXPECT_EQ(dir.Read("precious.wav"), "keep");
  EXPECT_THAT(logs.ReadLog(), HasSubstr("Could not remove file:"));
  EXPECT_EQ(page.MessageList().GetItemCount(), 0);
}

TEST_F(MessagesPageTest, ARightClickOnTheListLeavesRemoveOnTheMessageClicked) {
  dir.Write("Messagedata/jingle.adi", "track=:=Messages/jingle.wav\r\ntype=:=msg");
  dir.Write("Messagedata/spot.adi", "track=:=Messages/spot.wav\r\ntype=:=msg");
  MessagesPage& page = OpenShown();
  ASSERT_EQ(page.MessageList().GetItemText(0, 0), "jingle");
  SlowClickText("spot");
  Wait(400);
  Click(At(page.MessageList(), {50, 35}),
        zunt::MouseButtonRight);  // On "jingle", below the headings.
  EXPECT_EQ(page.MessageList().GetSelection(), 1);
  SlowClick(page.Remove());
  SlowClickText("no");
  EXPECT_FALSE(Exist(dir.Path("Messagedata/spot.adi")));
  EXPECT_TRUE(Exist(dir.Path("Messagedata/jingle.adi")));
}

}  // namespace
}  // namespace vexo::app::config

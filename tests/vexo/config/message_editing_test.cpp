#include "vexo/editing/message_editing.h"

#include <gmock/gmock.h>

#include "libs/funcs/files.h"
#include "libs/funcs/text.h"
#include "support/temp_dir.h"
#include "vexocore/settings/folders.h"

namespace vexo::app::editing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

core::WeekPlan Filled(std::string_view cell) {
  core::WeekPlan plan;
  for (auto& day : plan) day.fill(std::string(cell));
  return plan;
}

class MessageEditingTest : public testing::Test {
 protected:
  MessageEditingTest() {
    settings.SetFolders(dir.Path());
    core::MakeFolders(settings);
    source = dir.Write("import/news1.wav", "RIFF");
  }

  std::string Schedule(std::string_view name) const {
    return dir.Read("Messagedata/" + std::string(name) + ".adi");
  }
  core::MessageData Read(std::string_view name) const {
    return *core::GetMessageData(settings, std::string(name) + ".adi");
  }

  test::TempDir dir;
  core::SettingsClass settings;
  MessageEditing editing{settings};
  std::string source;
};

TEST_F(MessageEditingTest, ANewMessageIsCopiedAndSavedWithItsKindForEveryWeek) {
  editing.StartNew();
  ASSERT_TRUE(editing.TakeFile(source, Target::kOther));
  editing.GridSet(Filled("x"));
  ASSERT_TRUE(editing.Save("", "", Filled("x")));

  EXPECT_EQ(dir.Read("Audio/Other/news1.wav"), "RIFF");
  const std::string text = Schedule("news1");
  EXPECT_THAT(text, HasSubstr("track=:=Other/news1.wav\r\ntype=:=msgo\r\nrepeat=:=true"));
  EXPECT_EQ(std::ssize(SplitLines(text)), 3 + 54);
  EXPECT_THAT(text, HasSubstr("weeknr=:=0=:=" + Join(Stringlist(24, "x"), ";") + "#"));
  EXPECT_EQ(editing.Message(), nullptr) << "a saved message leaves the editor";
  EXPECT_THAT(editing.Names(), ElementsAre("news1"));
}

TEST_F(MessageEditingTest, TheWeekModeDecidesWhetherThePlanRepeats) {
  editing.StartNew();
  ASSERT_TRUE(editing.TakeFile(source, Target::kJingle));
  editing.SetMode(WeekMode::kSelectedWeek);
  editing.SetWeek(7);
  editing.GridChanged(Filled("x"));
  ASSERT_TRUE(editing.Save("", "", Filled("x")));
  core::MessageData saved = Read("news1");
  EXPECT_FALSE(saved.Repeat) << "a plan for one week plays in that week";
  EXPECT_EQ(saved.Type, "msgj") << "saving keeps the kind";
  EXPECT_EQ(saved.Weekdata[7], Filled("x"));
  EXPECT_EQ(saved.Weekdata[8], Filled("."));

  ASSERT_TRUE(editing.Open("news1", 12));
  EXPECT_EQ(editing.Mode(), WeekMode::kSelectedWeek);
  EXPECT_EQ(editing.ShownWeek(), 12);
  editing.SetMode(WeekMode::kEveryWeek);
  ASSERT_TRUE(editing.Flush());
  EXPECT_TRUE(Read("news1").Repeat);
}

TEST_F(MessageEditingTest, ARangeRunsThroughTheNewYearAndRefusesABeginBeyondTheLastWeek) {
  struct Case {
    std::string_view begin, end;
    Intlist weeks;
  };
  for (const Case& c : {Case{"50", "3", {50, 51, 52, 53, 1, 2, 3}}, Case{"", "2", {1, 2}},
                        Case{"52", "", {52, 53}}, Case{"-4", "99", {}}}) {
    editing.StartNew();
    editing.SetMode(WeekMode::kWeekRange);
    ASSERT_TRUE(editing.Process(c.begin, c.end, Filled("x")));
    Intlist marked;
    for (const auto& [week, plan] : editing.Message()->Weekdata) {
      if (plan == Filled("x")) marked.push_back(week);
    }
    Intlist expected = c.weeks;
    if (expected.empty()) {
      for (int week = 1; week <= 53; ++week) expected.push_back(week);
    }
    std::ranges::sort(expected);
    EXPECT_EQ(marked, expected) << c.begin << " to " << c.end;
    EXPECT_TRUE(editing.Changed()) << "a processed range waits to be saved";
  }
  editing.StartNew();
  editing.SetMode(WeekMode::kWeekRange);
  EXPECT_FALSE(editing.Process("60", "70", Filled("x")));
  EXPECT_EQ(editing.Message()->Weekdata.at(1), Filled("."));
}

TEST_F(MessageEditingTest, NothingIsWrittenWithoutAnAudioFile) {
  editing.StartNew();
  editing.GridSet(Filled("x"));
  EXPECT_FALSE(editing.Save("", "", Filled("x")));
  EXPECT_NE(editing.Message(), nullptr) << "a refused save keeps the edits";
  EXPECT_TRUE(editing.Flush());
  EXPECT_TRUE(ScanDir(settings.MessagedataDir).empty()) << "no file \".adi\"";
}

TEST_F(MessageEditingTest, ChoosingAFileKeepsTheMarkedWeeks) {
  editing.StartNew();
  editing.SetMode(WeekMode::kSelectedWeek);
  editing.SetWeek(3);
  editing.GridChanged(Filled("x"));
  ASSERT_TRUE(editing.TakeFile(source, Target::kMessages));
  EXPECT_EQ(editing.Message()->Weekdata.at(3), Filled("x"));
  EXPECT_EQ(editing.Message()->Track, "Messages/news1.wav");
  EXPECT_EQ(editing.Message()->Type, "msg");
}

TEST_F(MessageEditingTest, FilesThatCannotBecomeAnEntryOrBeCopiedAreRefused) {
  editing.StartNew();
  EXPECT_FALSE(editing.TakeFile(source, Target::kNone));
  EXPECT_FALSE(editing.TakeFile(dir.Write("import/a;b.wav", ""), Target::kOther));
  EXPECT_FALSE(editing.TakeFile(dir.Path("import/missing.wav"), Target::kOther));
  EXPECT_EQ(editing.Message()->Track, "") << "a failed copy makes no schedule";

  ASSERT_TRUE(editing.TakeFile(source, Target::kOther));
  ASSERT_TRUE(editing.Save("", "", Filled(".")));
  EXPECT_TRUE(
      editing.IsTaken(*editing.Destination(dir.Write("other/news1.mp3", ""), Target::kMessages)))
      << "another file of the same name would take over this schedule";
}

TEST_F(MessageEditingTest, RemovingDeletesOnlyAPlainFileOfTheAudioFolder) {
  const std::string outside = dir.Write("precious.wav", "keep");
  dir.Write("Messagedata/evil.adi", "track=:=../precious.wav\r\ntype=:=msg");
  const auto evil = editing.Remove("evil", true);
  EXPECT_FALSE(evil.audio);
  EXPECT_TRUE(evil.schedule);
  EXPECT_EQ(dir.Read("precious.wav"), "keep");

  dir.Write("Audio/Messages/spot.wav", "RIFF");
  dir.Write("Messagedata/spot.adi", "track=:=Messages/spot.wav\r\ntype=:=msg");
  dir.Write("Messagedata/kept.adi", "track=:=Messages/spot.wav\r\ntype=:=msg");
  EXPECT_TRUE(editing.Remove("kept", false).audio);
  EXPECT_TRUE(Exist(dir.Path("Audio/Messages/spot.wav")));
  EXPECT_TRUE(editing.Remove("spot", true).audio);
  EXPECT_FALSE(Exist(dir.Path("Audio/Messages/spot.wav")));
  EXPECT_TRUE(editing.Names().empty());
}

}  // namespace
}  // namespace vexo::app::editing

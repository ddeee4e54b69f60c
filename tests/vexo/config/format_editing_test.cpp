#include "vexo/editing/format_editing.h"

#include <gmock/gmock.h>

#include "libs/funcs/text.h"
#include "support/temp_dir.h"
#include "vexocore/settings/folders.h"

namespace vexo::app::editing {
namespace {

using testing::ElementsAre;

class FormatEditingTest : public testing::Test {
 protected:
  FormatEditingTest() {
    settings.SetFolders(dir.Path());
    core::MakeFolders(settings);
    for (int i = 0; i < 12; ++i) dir.Write(fmt::format("Audio/Music/A/{}.mp3", i), "");
    dir.Write("Audio/Music/B/1.flac", "");
    dir.Write("Audio/Music/B/2.tta", "");
    dir.Write("Audio/Music/B/notes.txt", "");
    dir.Write("Audio/Music/B/3.WAV", "");
    dir.Write("Audio/Jingles/J/1.wav", "");
  }

  std::string File() const { return dir.Read("Format/format.fmt"); }

  test::TempDir dir;
  core::SettingsClass settings;
  FormatEditing editing{settings};
};

TEST_F(FormatEditingTest, CountsTheTracksOfEachFolderAndThoseInTheFormatOnce) {
  dir.Write("Format/format.fmt", "Music/A\r\nMusic/B\r\nMusic/A\r\nJingles/J");
  editing.Fill(FormatEditing::kMusic);
  ASSERT_EQ(editing.Folders().size(), 2u);
  EXPECT_EQ(editing.Folders()[0].entry, "Music/A");
  EXPECT_EQ(editing.Folders()[0].tracks, 12);
  EXPECT_EQ(editing.Folders()[1].tracks, 2) << "only the four kinds, in their exact case";
  EXPECT_EQ(editing.TotalTracks(), 14);
  EXPECT_EQ(editing.TracksInFormat(), 14);
  EXPECT_EQ(editing.Sequence().size(), 4u);

  editing.Fill(FormatEditing::kJingles);
  EXPECT_EQ(editing.TotalTracks(), 1);
  EXPECT_EQ(editing.Sequence().size(), 4u) << "the sequence is one for both types";
}

TEST_F(FormatEditingTest, EveryChangeRewritesTheSequenceWithCrLf) {
  editing.Fill(FormatEditing::kMusic);
  ASSERT_TRUE(editing.Insert(0, "Music/A"));
  ASSERT_TRUE(editing.Insert(99, "Music/B"));
  ASSERT_TRUE(editing.Insert(1, "Music/A"));
  EXPECT_EQ(File(), "Music/A\r\nMusic/A\r\nMusic/B");
  ASSERT_TRUE(editing.Remove(1));
  EXPECT_EQ(File(), "Music/A\r\nMusic/B");
  ASSERT_TRUE(editing.Remove(1));
  ASSERT_TRUE(editing.Remove(0));
  EXPECT_EQ(File(), "");
  EXPECT_FALSE(editing.Remove(0));
}

TEST_F(FormatEditingTest, AMovedEntryLandsBeforeARowAboveAndAfterARowBelow) {
  const Stringlist five = {"1", "2", "3", "4", "5"};
  struct Case {
    int from, onto;
    Stringlist order;
  };
  for (const Case& c :
       {Case{1, 4, {"1", "3", "4", "5", "2"}}, Case{4, 1, {"1", "5", "2", "3", "4"}},
        Case{2, 2, five}, Case{0, 99, {"2", "3", "4", "5", "1"}}}) {
    dir.Write("Format/format.fmt", Join(five, "\r\n"));
    editing.Fill(FormatEditing::kMusic);
    ASSERT_TRUE(editing.Move(c.from, c.onto));
    EXPECT_EQ(editing.Sequence(), c.order) << c.from << " onto " << c.onto;
    EXPECT_EQ(File(), Join(c.order, "\r\n"));
  }
}

TEST_F(FormatEditingTest, AMissingMusicFolderListsNothing) {
  settings.SetAudioDir(dir.Path("nowhere"));
  editing.Fill(FormatEditing::kMusic);
  EXPECT_TRUE(editing.Folders().empty());
  EXPECT_EQ(editing.TotalTracks(), 0);
}

}  // namespace
}  // namespace vexo::app::editing

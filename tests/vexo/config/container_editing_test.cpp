#include "vexo/editing/container_editing.h"

#include <gmock/gmock.h>

#include "libs/funcs/files.h"
#include "support/temp_dir.h"
#include "vexocore/settings/folders.h"

namespace vexo::app::editing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ContainerEditingTest : public testing::Test {
 protected:
  ContainerEditingTest() {
    settings.SetFolders(dir.Path());
    core::MakeFolders(settings);
  }

  std::string File(std::string_view name) const {
    return dir.Read("Containers/" + std::string(name) + ".con");
  }
  Stringlist Files() const { return ScanDir(settings.ContainerDir, {".con"}); }

  test::TempDir dir;
  core::SettingsClass settings;
  ContainerEditing editing{settings};
};

TEST_F(ContainerEditingTest, ANewContainerIsWrittenEmptyAndSelected) {
  ASSERT_TRUE(editing.New("  news "));
  EXPECT_EQ(File("news"), "name=:=news\r\nactive=:=false\r\nstrict=:=false\r\ntime=:=0");
  ASSERT_NE(editing.SelectedContainer(), nullptr);
  EXPECT_EQ(editing.SelectedContainer()->Name, "news");

  ASSERT_TRUE(editing.SetTime(15 * 60 + 30));
  EXPECT_THAT(File("news"), HasSubstr("time=:=930"));
  ASSERT_TRUE(editing.SetTime(99 * 60 + 99));
  EXPECT_EQ(editing.SelectedContainer()->Time, 3599) << "a time within the hour";
}

TEST_F(ContainerEditingTest, NamesThatAreTakenEmptyOrPathsAreRefusedAndWriteNothing) {
  ASSERT_TRUE(editing.New("news"));
  ASSERT_TRUE(editing.SetActive(true));
  const std::string before = File("news");

  for (std::string_view name : {"news", "News", "", "   ", "../x", "a/b", "a=:=b", ".."}) {
    EXPECT_FALSE(editing.New(name)) << name;
  }
  EXPECT_EQ(File("news"), before) << "the taken container keeps its content";
  EXPECT_THAT(Files(), ElementsAre("news.con"));
  EXPECT_FALSE(Exist(dir.Path("x.con")));
}

TEST_F(ContainerEditingTest, ARenameMovesTheFileAndRefusesATakenName) {
  ASSERT_TRUE(editing.New("other"));
  ASSERT_TRUE(editing.New("news"));
  ASSERT_TRUE(editing.SetStrict(true));

  EXPECT_FALSE(editing.Rename("other"));
  EXPECT_FALSE(editing.Rename("../news"));
  ASSERT_TRUE(editing.Rename("news2"));
  EXPECT_THAT(Files(), ElementsAre("news2.con", "other.con"));
  EXPECT_THAT(File("news2"), HasSubstr("name=:=news2\r\nactive=:=false\r\nstrict=:=true"));
  EXPECT_EQ(editing.SelectedContainer()->Name, "news2");

  ASSERT_TRUE(editing.Rename("News2"));
  EXPECT_THAT(Files(), ElementsAre("News2.con", "other.con")) << "a change of case keeps the file";
  EXPECT_THAT(File("News2"), HasSubstr("name=:=News2\r\nactive=:=false\r\nstrict=:=true"));

  MakeDir(dir.Path("Containers/held.con"));  // Something by that name that is no container.
  EXPECT_FALSE(editing.Rename("held"));
  EXPECT_THAT(Files(), ElementsAre("News2.con", "other.con"));
}

TEST_F(ContainerEditingTest, TheSelectionFollowsItsFileWhenTheFolderChanges) {
  ASSERT_TRUE(editing.New("b"));
  ASSERT_TRUE(editing.New("c"));  // Selected, at index 1.
  dir.Write("Containers/a.con", "name=:=a");
  editing.Reload();
  EXPECT_EQ(editing.Selected(), 2);
  EXPECT_EQ(editing.SelectedContainer()->Name, "c");

  RemoveFile(dir.Path("Containers/c.con"));
  editing.Reload();
  EXPECT_EQ(editing.Selected(), -1) << "a vanished container is not replaced by its neighbour";
  EXPECT_FALSE(editing.SetActive(true));
  EXPECT_FALSE(editing.RemoveSelected());
  EXPECT_THAT(Files(), ElementsAre("a.con", "b.con"));
}

TEST_F(ContainerEditingTest, TheFileNotItsNameLineSaysWhereItIsSaved) {
  dir.Write("Containers/news.con", "name=:=../../evil\r\nactive=:=true\r\ntime=:=60");
  editing.Reload();
  editing.Select(0);
  EXPECT_EQ(editing.SelectedContainer()->Name, "news");
  ASSERT_TRUE(editing.SetStrict(true));
  EXPECT_THAT(Files(), ElementsAre("news.con"));
  EXPECT_THAT(File("news"), HasSubstr("name=:=news\r\nactive=:=true\r\nstrict=:=true"));
  EXPECT_FALSE(Exist(dir.Path("evil.con")));
}

TEST_F(ContainerEditingTest, EntriesTakeTheScheduleTypeAndStayInPlace) {
  dir.Write("Messagedata/news1.adi", "track=:=Other/news1.wav\r\ntype=:=msgo\r\nrepeat=:=true");
  dir.Write("Messagedata/spot.adi", "track=:=Messages/spot.wav\r\ntype=:=msg");
  dir.Write("Messagedata/a;b.adi", "type=:=msg");
  dir.Write("Messagedata/a=:=b.adi", "type=:=msg");
  EXPECT_THAT(editing.MessageNames(), ElementsAre("news1", "spot"));

  ASSERT_TRUE(editing.New("news"));
  ASSERT_TRUE(editing.Append("news1"));
  EXPECT_THAT(File("news"), HasSubstr("time=:=0\r\ndata=:=msgo;news1.adi;news1;true"));
  ASSERT_TRUE(editing.Append("spot"));
  ASSERT_TRUE(editing.Append("gone"));
  ASSERT_TRUE(editing.Insert(1, "spot"));
  ASSERT_TRUE(editing.SetRandom(1, false));
  ASSERT_TRUE(editing.Replace(3, "news1"));
  ASSERT_TRUE(editing.Delete(0));

  const auto& data = editing.SelectedContainer()->Data;
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data[0], (core::ContainerData{"msg", "spot", "spot.adi", false}));
  EXPECT_EQ(data[1].Name, "spot");
  EXPECT_EQ(data[2].Type, "msgo");
  EXPECT_FALSE(editing.Delete(3)) << "no row beyond the last";
  EXPECT_FALSE(editing.Replace(-1, "spot")) << "nor before the first";
  ASSERT_TRUE(editing.Append("gone"));
  EXPECT_EQ(editing.SelectedContainer()->Data.back().Type, "") << "an unreadable schedule";
}

TEST_F(ContainerEditingTest, RemovingTakesTheSelectedFileOnly) {
  ASSERT_TRUE(editing.New("a"));
  ASSERT_TRUE(editing.New("b"));
  ASSERT_TRUE(editing.RemoveSelected());
  EXPECT_THAT(Files(), ElementsAre("a.con"));
  EXPECT_EQ(editing.Selected(), -1);
  EXPECT_FALSE(editing.RemoveSelected());
  EXPECT_THAT(Files(), ElementsAre("a.con"));
}

}  // namespace
}  // namespace vexo::app::editing

#include "vexo/config/containers_page.h"

#include <gmock/gmock.h>

#include "libs/funcs/files.h"
#include "page_rig.h"

namespace vexo::app::config {
namespace {

using test::PlayerPageTest;

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ContainersPageTest : public PlayerPageTest<ContainersPage> {
 protected:
  Stringlist Files() const { return ScanDir(settings.ContainerDir, {".con"}); }

  /// Right-clicks a list at a point of it, then clicks a menu entry.
  void Choose(const tovu::ReportCtrl& list, zunt::Point at, std::string_view entry) {
    Wait(400);
    Click(At(list, at), zunt::MouseButtonRight);
    Wait(400);
    ClickText(entry);
    Wait(1);
  }

  void MakeContainer(ContainersPage& page, std::string_view name) {
    Choose(page.ContainerList(), {50, 300}, "new");
    Click({500, 287});  // The dialog's field, in the middle of the window.
    Type(name);
    Wait(400);
    ClickText("OK");
  }
};

TEST_F(ContainersPageTest, ANewContainerIsWrittenOnceAndEditedInPlace) {
  ContainersPage& page = Open();
  page.Refresh();
  EXPECT_FALSE(page.Active().IsEnabled()) << "no container selected";
  MakeContainer(page, "news");

  EXPECT_EQ(dir.Read("Containers/news.con"),
            "name=:=news\r\nactive=:=false\r\nstrict=:=false\r\ntime=:=0");
  EXPECT_TRUE(cells.CONTAINERCHANGED);
  ASSERT_EQ(page.ContainerList().GetItemCount(), 1);
  EXPECT_EQ(page.ContainerList().GetSelection(), 0);
  EXPECT_TRUE(page.Active().IsEnabled());
  EXPECT_TRUE(page.NameField().IsEnabled());
  EXPECT_EQ(page.NameField().Text(), "news");

  Wait(400);
  Click(page.StartTime());
  Key(zunt::KeyHome);
  Type("1530");
  EXPECT_THAT(dir.Read("Containers/news.con"), HasSubstr("time=:=930"));
  Key(zunt::KeyHome);
  Type("9999");
  EXPECT_THAT(dir.Read("Containers/news.con"), HasSubstr("time=:=3599"));

  Wait(400);
  Click(page.NameField());
  Key(zunt::KeyEnd);
  Type("2");
  EXPECT_THAT(Files(), ElementsAre("news.con")) << "no file per keystroke";
  Key(zunt::KeyEnter);
  EXPECT_THAT(Files(), ElementsAre("news2.con"));
  EXPECT_THAT(dir.Read("Containers/news2.con"), HasSubstr("name=:=news2\r\n"));
  EXPECT_EQ(page.ContainerList().GetItemText(0, 0), "news2");
}

TEST_F(ContainersPageTest, TakenAndUnfitNamesAreRefusedWithAWarning) {
  ContainersPage& page = Open();
  page.Refresh();
  MakeContainer(page, "news");
  Click(page.Active());
  const std::string before = dir.Read("Containers/news.con");
  ASSERT_THAT(before, HasSubstr("active=:=true"));

  MakeContainer(page, "news");
  MakeContainer(page, "../x");
  EXPECT_EQ(dir.Read("Containers/news.con"), before);
  EXPECT_THAT(Files(), ElementsAre("news.con"));
  ASSERT_EQ(frame.boxes.size(), 2u);
  EXPECT_THAT(frame.boxes, testing::Each(HasSubstr("Warning\n")));

  MakeContainer(page, "other");
  Wait(400);
  Click(page.NameField());
  Key(zunt::KeyEnd);
  for (int i = 0; i < 5; ++i) Key(zunt::KeyBackspace);
  Type("news");
  Wait(400);
  Click(page.ContainerList());  // The field loses the focus: the name is committed, or refused.
  EXPECT_THAT(Files(), ElementsAre("news.con", "other.con"));
  EXPECT_EQ(dir.Read("Containers/news.con"), before);
  ASSERT_EQ(frame.boxes.size(), 3u);
  EXPECT_THAT(frame.boxes[2], HasSubstr("already exists"));
}

TEST_F(ContainersPageTest, TheContentMenuActsOnlyOnARowUnderThePointer) {
  dir.Write("Messagedata/news1.adi", "track=:=Other/news1.wav\r\ntype=:=msgo");
  ContainersPage& page = Open();
  page.Refresh();
  MakeContainer(page, "news");
  const zunt::Point below_rows{100, 200};

  Choose(page.ContentList(), below_rows, "remove");  // Disabled: nothing happens.
  Choose(page.ContentList(), below_rows, "append message");
  Wait(400);
  ClickText("news1");
  EXPECT_THAT(dir.Read("Containers/news.con"), HasSubstr("\r\ndata=:=msgo;news1.adi;news1;true"));
  ASSERT_EQ(page.ContentList().GetItemCount(), 1);
  EXPECT_EQ(page.ContentList().GetItemText(0, 1), "random");

  for (std::string_view entry : {"remove", "replace message", "edit position"}) {
    Choose(page.ContentList(), below_rows, entry);
    Click({990, 590});  // Away from any list that may have opened.
  }
  EXPECT_EQ(page.ContentList().GetItemCount(), 1) << "entry 1 stays";

  const zunt::Point row1 = {100, page.ContentList().GetSize().H > 0 ? 30 : 0};
  Choose(page.ContentList(), row1, "edit position");
  Wait(400);
  ClickText("fixed");
  EXPECT_THAT(dir.Read("Containers/news.con"), HasSubstr(";news1;false"));
  Choose(page.ContentList(), row1, "remove");
  EXPECT_EQ(page.ContentList().GetItemCount(), 0);
  EXPECT_THAT(dir.Read("Containers/news.con"), testing::Not(HasSubstr("data")));
}

TEST_F(ContainersPageTest, ClosingTakesTheOpenPopUpsAlong) {
  ContainersPage& page = Open();
  page.Refresh();
  Choose(page.ContainerList(), {50, 300}, "new");
  Wait(400);
  Click(Middle(page.ContainerList()), zunt::MouseButtonRight);
  ASSERT_TRUE(FindText("Enter a name"));
  ASSERT_TRUE(FindText("remove"));
  Close();
  // Nothing stays to answer a page that has gone.
  EXPECT_FALSE(FindText("Enter a name"));
  EXPECT_FALSE(FindText("remove"));
}

TEST_F(ContainersPageTest, RemovingWithoutASelectionSaysSo) {
  dir.Write("Containers/a.con", "name=:=a");
  ContainersPage& page = Open();
  page.Refresh();
  Choose(page.ContainerList(), {50, 300}, "remove");
  EXPECT_THAT(frame.boxes, ElementsAre("Information\nNothing selected"));
  EXPECT_THAT(Files(), ElementsAre("a.con"));

  Click(At(page.ContainerList(), {50, 30}));
  ASSERT_EQ(page.Editing().Selected(), 0);
  Choose(page.ContainerList(), {50, 300}, "remove");
  EXPECT_THAT(Files(), IsEmpty());
  EXPECT_FALSE(page.Active().IsEnabled());
}

TEST_F(ContainersPageTest, TheContainerMenuLeavesTheMarkOnTheContainerItRemoves) {
  dir.Write("Containers/a.con", "name=:=a");
  dir.Write("Containers/b.con", "name=:=b");
  ContainersPage& page = Open();
  page.Refresh();
  Click(FindText("b")->bounds.Mid());
  Wait(400);
  Click(FindText("a")->bounds.Mid(), zunt::MouseButtonRight);
  EXPECT_EQ(page.ContainerList().GetSelection(), 1);
  Wait(400);
  ClickText("remove");
  EXPECT_THAT(Files(), ElementsAre("a.con"));
}

}  // namespace
}  // namespace vexo::app::config

#include <filesystem>
#include <random>

#include "gui/tovu/file_search.h"
#include "gui/tovu/list_ctrl.h"
#include "gui/tovu/listitem_dialog.h"
#include "gui/tovu/menu.h"
#include "gui/tovu/report_ctrl.h"
#include "support/gui/gui_rig.h"
#include "support/temp_dir.h"

namespace vexo::tovu {
namespace {

using testing::ElementsAre;

Stringlist Numbered(int count) {
  Stringlist texts;
  for (int i = 0; i < count; ++i) texts.push_back("row " + std::to_string(i));
  return texts;
}

class ListsTest : public test::GuiTest {
 protected:
  ReportCtrl& AddReport(int rows) {
    auto& report = window->Add<ReportCtrl>(Point{10, 20}, Size{200, 130}, true);
    report.AddColumn("name", -1);
    report.AddColumn("time", 40, AlignRight);
    report.SetLineHeight(20);
    for (const std::string& text : Numbered(rows)) report.AddStringItem({text});
    return report;
  }
  void SlowClick(std::string_view text) {
    Wait(400);
    ClickText(text);
  }
};

TEST_F(ListsTest, SharingColumnsSplitWhatTheFixedOnesLeave) {
  const auto widths = [](const std::vector<ColItem>& columns) {
    std::vector<int> result;
    for (Rect cell : ColumnCells(columns, {301, 20})) result.push_back(cell.W());
    return result;
  };
  EXPECT_THAT(widths({{"", 50}, {"", -1}, {"", -1}, {"", 40}}), ElementsAre(50, 105, 105, 40));
  EXPECT_THAT(widths({{"", 50}, {"", -1}, {"", -1}}), ElementsAre(50, 125, 126));
}

TEST_F(ListsTest, ReportIgnoresRowsThatDoNotExist) {
  ReportCtrl& report = AddReport(3);
  for (int row : {-1, 3}) {
    report.DeleteItem(row);
    report.SetItemText(row, 0, "x");
    report.SetItemBarInit(row, 10, 5);
    EXPECT_EQ(report.GetItemText(row, 0), "");
  }
  EXPECT_EQ(report.GetItemText(0, 2), "");
  EXPECT_THAT(Texts(), testing::IsSupersetOf(Numbered(3)));
}

TEST_F(ListsTest, RightClickAddsItsRowToTheSelectionAndReportsIt) {
  ReportCtrl& report = AddReport(20);
  // Which of the first five rows show the selection bar, with the list at its top.
  const auto marked = [&] {
    std::vector<int> rows;
    for (int row = 0; row < 5; ++row) {
      if (ColorAt({50, 60 + 20 * row}) != Gray85) rows.push_back(row);
    }
    return rows;
  };
  MouseEvent seen;
  report.OnReportMouseUpRight([&](const MouseEvent& event) { seen = event; });
  ClickText("row 1");
  Click({50, 120}, MouseButtonRight);
  EXPECT_EQ(seen.Index, 3);
  EXPECT_THAT(seen.TextList, ElementsAre("row 3", ""));
  EXPECT_THAT(marked(), ElementsAre(1, 3));

  report.Focus(15);
  Click({50, 145}, MouseButtonRight);
  EXPECT_EQ(seen.Index, 15);
  EXPECT_THAT(seen.TextList, ElementsAre("row 15", ""));
  EXPECT_EQ(seen.ScreenPoint, (Point{50, 145}));
  EXPECT_EQ(report.GetSelection(), 1);
  report.Focus(0);
  EXPECT_THAT(marked(), ElementsAre(1, 3));
}

TEST_F(ListsTest, InvertedBarGrowsFromTheRight) {
  ReportCtrl& report = AddReport(1);
  report.NoHeader();
  report.SetBarInverted(true);
  report.SetItemBarColor(0, Red);
  report.SetItemBarInit(0, 30, 15);
  EXPECT_EQ(ColorAt(At(report, {101, 19})), Red);
  EXPECT_EQ(ColorAt(At(report, {99, 19})), Gray85);
}

TEST_F(ListsTest, HugeReportDrawsNoMoreThanASmallOne) {
  ReportCtrl& small = AddReport(100);
  const size_t drawn = Drawing().size();
  small.Destroy();
  AddReport(100'000);
  EXPECT_EQ(Drawing().size(), drawn);
}

TEST_F(ListsTest, ListFiresOnlyOnRowsAndClosesOnAReleaseOutside) {
  const WeakRef<ListCtrl> list = window->Add<ListCtrl>(Point{100, 100}, Size{200, 50});
  list->SetChoices(Numbered(3));
  std::vector<int> clicked;
  list->OnListCtrl([&](const MouseEvent& event) { clicked.push_back(event.Index); });
  Click({150, 101});
  SlowClick("row 2");
  EXPECT_THAT(clicked, ElementsAre(2));
  Key(KeyboardKey::KeyUp);
  EXPECT_EQ(list->GetStringSelection(), "row 1");
  Click({700, 500});
  EXPECT_FALSE(list);
}

TEST_F(ListsTest, APressThatSlidesOffAListPicksItsRowUnlessTheRowsWereDragged) {
  const auto open = [&](std::vector<int>& clicked) {
    const WeakRef<ListCtrl> list = window->Add<ListCtrl>(Point{100, 100}, Size{200, 0});
    list->SetChoices(Numbered(30));
    list->OnListCtrl([&](const MouseEvent& event) { clicked.push_back(event.Index); });
    Wait(400);
    return list;
  };
  std::vector<int> sideways, dragged;
  const WeakRef<ListCtrl> first = open(sideways);
  Press({150, 115});
  MoveTo({150, 117});
  Release({400, 117});
  EXPECT_THAT(sideways, ElementsAre(0));
  EXPECT_FALSE(first) << "the release outside closes it all the same";

  open(dragged);
  Press({150, 115});
  MoveTo({150, 130});
  Release({400, 130});
  EXPECT_THAT(dragged, ElementsAre());
}

TEST_F(ListsTest, AListShowsOnlyWholeRowsBelowAndARowCutAtTheTop) {
  auto& list = window->Add<ListCtrl>(Point{100, 100}, Size{200, 0});
  list.NoResize();
  list.SetDesiredSize(200, 58);
  list.SetChoices(Numbered(5));
  EXPECT_THAT(Texts(), ElementsAre("row 0", "row 1"));
  Drag({150, 130}, {150, 100}, 2);
  EXPECT_THAT(Texts(), ElementsAre("row 0", "row 1", "row 2"));
}

TEST_F(ListsTest, DialogAnswersWithTheClickedRow) {
  auto& dialog = window->Add<ListitemDialog>(Point{50, 50}, Size{200, 200}, "select preset");
  dialog.SetChoices(Numbered(30));
  dialog.SetStringSelection("row 20");
  ClickText("row 19");
  SlowClick("OK");
  EXPECT_EQ(dialog.GetSelection(), 19);
  EXPECT_EQ(dialog.GetStringSelection(), "row 19");
}

TEST_F(ListsTest, LongMenuEndsAtTheWindowEdgeAndScrollsToItsLastEntry) {
  auto& menu = window->Add<Menu>(Point{100, 400}, Size{150, 0});
  menu.SetChoices(Numbered(40));
  menu.DisableChoice(38);
  std::vector<int> chosen;
  menu.OnMenu([&] { chosen.push_back(menu.GetSelection()); });
  EXPECT_EQ(menu.Bounds().Max.Y, 600);
  for (int i = 0; i < 40; ++i) Wheel({150, 450}, -1);
  SlowClick("row 38");
  SlowClick("row 39");
  Drag({150, 450}, {150, 500});
  menu.TriggerSelection(3);
  Wait(1);
  EXPECT_THAT(chosen, ElementsAre(39, 3));
}

TEST_F(ListsTest, MenuCountsADragOnlyOverItselfSoAPressThatLeavesItStillChooses) {
  std::vector<std::string> events;
  const WeakRef<Menu> menu = window->Add<Menu>(Point{100, 100}, Size{150, 0});
  menu->SetChoices(Numbered(3));
  menu->DisableDestroy();
  menu->OnMenu([&] { events.push_back(menu->GetSelectionString()); });
  const Point entry = FindText("row 1")->bounds.Mid();

  Press(entry);
  MoveTo(entry + Point{0, 10});
  Release(entry + Point{0, 10});
  EXPECT_THAT(events, ElementsAre()) << "the entries were dragged";

  Wait(400);
  Press(entry);
  MoveTo({500, entry.Y});
  MoveTo({500, entry.Y + 200});
  Release({500, entry.Y + 200});
  EXPECT_THAT(events, ElementsAre("row 1"));
}

TEST_F(ListsTest, MenuClosesAfterTheEntryPressedOnItAndReleasedOutside) {
  std::vector<std::string> events;
  const WeakRef<Menu> menu = window->Add<Menu>(Point{100, 100}, Size{150, 0});
  menu->SetChoices(Numbered(3));
  menu->OnMenu([&] { events.push_back(menu->GetSelectionString()); });
  menu->OnDestroy([&] { events.emplace_back("closed"); });
  const Point entry = FindText("row 2")->bounds.Mid();
  Press(entry);
  MoveTo({entry.X, 400});
  Release({entry.X, 400});
  EXPECT_THAT(events, ElementsAre("row 2", "closed"));
  EXPECT_FALSE(menu);
}

class FileSearchTest : public ListsTest {
 protected:
  FileSearchTest() {
    for (const char* name : {"b/in.wav", "A/a.txt", "z.wav", "B.mp3", "x.txt"}) dir.Write(name, "");
  }
  FileSearch& Open(const std::string& start) {
    auto& chooser = window->Add<FileSearch>(Size{600, 400}, start, Stringlist{"wav", ".mp3"});
    chooser.OnFileSearch([this] { ++picks; });
    return chooser;
  }

  test::TempDir dir;
  int picks = 0;
};

TEST_F(FileSearchTest, StartsBesideAFileAndListsFoldersThenMatchingFiles) {
  std::filesystem::create_symlink(dir.Path("z.wav"), dir.Path("link.wav"));
  Open(dir.Path("z.wav"));
  const Stringlist texts = Texts();
  EXPECT_THAT(Stringlist(std::ranges::find(texts, "../"), std::ranges::find(texts, "select")),
              ElementsAre("../", "/A", "/b", "B.mp3", "link.wav", "z.wav"));
}

TEST_F(FileSearchTest, PicksOnlyAFileInFileMode) {
  FileSearch& chooser = Open(dir.Path());
  SlowClick("/b");
  ClickText("/b");
  Wait(400);
  ClickText("select");
  EXPECT_EQ(picks, 0);
  SlowClick("in.wav");
  SlowClick("select");
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(chooser.FilePath(), dir.Path("b/in.wav"));
  SlowClick("close");
  EXPECT_EQ(chooser.FilePath(), "");
}

TEST_F(FileSearchTest, PicksAFolderInFolderMode) {
  FileSearch& chooser = Open(dir.Path("b"));
  chooser.DirOnly(true);
  for (const char* text : {"../", "select"}) SlowClick(text);
  EXPECT_EQ(chooser.DirPath(), dir.Path("b"));
  SlowClick("../");
  ClickText("../");
  for (const char* text : {"/A", "select"}) SlowClick(text);
  EXPECT_EQ(chooser.DirPath(), dir.Path("A"));
  EXPECT_EQ(picks, 2);
}

TEST_F(ListsTest, PopupsThatCloseUnderRandomInputLeaveNothingBehind) {
  ReportCtrl& report = AddReport(50);
  std::mt19937 random(1);
  const auto point = [&] { return Point{int(random() % 300), int(random() % 300)}; };
  report.OnReportMouseUpLeft([&] {
    auto& menu = window->Add<Menu>(point(), Size{100, 0});
    menu.SetChoices(Numbered(int(random() % 40)));
    menu.OnMenu([&menu] { menu.Destroy(); });
  });
  report.OnReportMouseUpRight([&] {
    auto& list = window->Add<ListCtrl>(point(), Size{100, 0});
    list.SetChoices(Numbered(int(random() % 40)));
    list.OnDestroy([&list] { list.Destroy(); });
  });
  for (int i = 0; i < 1000; ++i) {
    Click(point(), random() % 2 ? MouseButtonLeft : MouseButtonRight);
    Key(random() % 2 ? KeyboardKey::KeyUp : KeyboardKey::KeyDown);
    Wheel(point(), random() % 2 ? 1 : -1);
    Drag(point(), point());
  }
  Click({700, 500});
  EXPECT_THAT(window->Children(), ElementsAre(&report));
}

}  // namespace
}  // namespace vexo::tovu

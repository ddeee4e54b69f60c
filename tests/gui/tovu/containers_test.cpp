#include "gui/tovu/button.h"
#include "gui/tovu/notebook.h"
#include "gui/tovu/panel.h"
#include "gui/tovu/parts/captioned_dialog.h"
#include "gui/tovu/parts/popup.h"
#include "gui/tovu/static_text.h"
#include "support/gui/gui_rig.h"

namespace vexo::tovu {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class NotebookTest : public test::GuiTest {
 protected:
  Notebook2& NewBook() { return window->Add<Notebook2>(Point{}, Size{300, 30}, 30); }

  StaticText& AddPage(Notebook2& notebook, const std::string& name, const std::string& text) {
    NotebookPage page(*window);
    auto& control = page.Add<StaticText>(Point{10, 20}, text);
    notebook.AddPage(name, page);
    return control;
  }

  Notebook2& book = NewBook();
};

TEST_F(NotebookTest, ShowsOnlyTheActivePageAndANestedBookRemembersItsOwn) {
  AddPage(book, "fm", "pilot");
  Notebook2& nested = NewBook();
  book.AddNotebook("rds", nested);
  AddPage(nested, "ps", "name");
  EXPECT_EQ(AddPage(nested, "rt", "text").Position(), (Point{10, 80}));
  AddPage(book, "fm", "deviation");
  int changes = 0;
  book.OnChanged([&] { ++changes; });
  EXPECT_THAT(Texts(), UnorderedElementsAre("fm", "rds", "pilot", "deviation"));

  for (const char* tab : {"rds", "rt", "fm", "rds"}) ClickText(tab);
  EXPECT_THAT(Texts(), UnorderedElementsAre("fm", "rds", "ps", "rt", "text"));
  EXPECT_EQ(changes, 3);
}

TEST_F(NotebookTest, PagesAndControlsThatDoNotExistAreIgnored) {
  EXPECT_EQ(book.ActivePageString(), "");
  AddPage(book, "fm", "pilot").Destroy();
  Wait(1);
  int changes = 0;
  book.OnChanged([&] { ++changes; });
  for (const int index : {-1, 1, 0}) {
    book.ShowTab(index, true);
    book.SelectPage(index);
    EXPECT_EQ(book.ActivePageString(), "fm");
  }
  EXPECT_EQ(changes, 3);
}

TEST_F(NotebookTest, OnlyAPressAndAReleaseOnTheSameTabChooseIt) {
  AddPage(book, "fm", "pilot");
  AddPage(book, "rds", "name");
  int changes = 0;
  book.OnChanged([&] { ++changes; });
  const Point fm = FindText("fm")->bounds.Mid();
  const Point rds = FindText("rds")->bounds.Mid();
  Drag(rds, fm);
  Drag(fm, rds);
  EXPECT_EQ(book.ActivePage(), 0);
  EXPECT_EQ(changes, 0);
  Drag(rds, rds + Point{3, 2});
  EXPECT_EQ(book.ActivePage(), 1);
  EXPECT_EQ(changes, 1);
}

TEST_F(NotebookTest, ShiftButtonsReachTabsThatDoNotFit) {
  for (const char letter : {'a', 'b', 'c', 'd', 'e'}) AddPage(book, std::string(12, letter), "");
  const auto edges = [&] {
    std::vector<int> left_edges;
    for (const Tab& tab : book.GetPages()) {
      if (tab.Rect.W() > 0) left_edges.push_back(tab.Rect.Min.X);
    }
    return left_edges;
  };
  ClickText("<");
  EXPECT_THAT(edges(), ElementsAre(2, 108, 214));
  for (int i = 0; i < 5; ++i) ClickText(">");
  EXPECT_THAT(edges(), ElementsAre(56, 162));
  EXPECT_EQ(book.ActivePage(), 0);
  ClickText(std::string(12, 'e'));
  EXPECT_EQ(book.ActivePage(), 4);
}

class ContainerTest : public test::GuiTest {
 protected:
  ContainerTest() {
    beneath.OnButton([this] { ++clicks_beneath; });
  }

  Button& beneath = window->Add<Button>(Point{}, Size{800, 600});
  int clicks_beneath = 0;
};

TEST_F(ContainerTest, APanelCarriesItsChildrenAndLetsTheMouseThroughElsewhere) {
  auto& panel = window->Add<Panel>(Point{}, Size{200, 200});
  auto& inner = panel.Add<Panel>(Point{30, 40}, Size{100, 100});
  inner.Add<StaticText>(Point{1, 2}, "level");
  const Rect before = FindText("level")->bounds;
  panel.SetPosition(100, 200);
  EXPECT_EQ(FindText("level")->bounds, before.Offset({100, 200}));
  ClickText("level");
  Click(Point{290, 390});
  EXPECT_EQ(clicks_beneath, 1);
}

TEST_F(ContainerTest, HidingOrDisablingDropsTheFocusOfAWidgetAndOfItsChildren) {
  auto& panel = window->Add<Panel>(Point{}, Size{200, 200});
  auto& child = panel.Add<Button>(Point{}, Size{50, 30});
  child.SetFocusable(true);
  ASSERT_TRUE(window->SetFocus(&child));
  beneath.Hide();
  EXPECT_TRUE(child.HasFocus());
  child.Disable();
  EXPECT_FALSE(child.HasFocus());
  child.Enable();
  ASSERT_TRUE(window->SetFocus(&child));
  panel.Hide();
  EXPECT_FALSE(child.HasFocus());
}

TEST_F(ContainerTest, APopUpOutlivesTheClickThatOpensItAndClosesAtTheNextOneOutside) {
  WeakRef<Popup<Composite>> popup;
  int closings = 0;
  beneath.OnButton([&] {
    popup = window->Add<Popup<Composite>>(Point{100, 100}, Size{50, 50});
    popup->OnDestroy([&] {
      ++closings;
      popup->Destroy();
    });
    beneath.Disable();
  });
  Click(Point{10, 10});
  Click(Point{120, 120});
  EXPECT_TRUE(popup);
  Click({10, 10}, MouseButtonRight);
  Click(Point{10, 10});
  EXPECT_FALSE(popup);
  EXPECT_EQ(closings, 1);

  popup = window->Add<Popup<Composite>>(Point{100, 100}, Size{50, 50});
  popup->DisableDestroy();
  Click(Point{10, 10});
  EXPECT_TRUE(popup);
}

class Question : public CaptionedDialog {
 public:
  using CaptionedDialog::CaptionedDialog;

  std::vector<bool> answers;

 private:
  void Answered() override { answers.push_back(Accept()); }
};

TEST_F(ContainerTest, ADialogAnswersAndShieldsWhatLiesBeneathIt) {
  auto& dialog = window->Add<Question>(Point{}, Size{300, 200}, "sure?");
  dialog.SetCenter(true);
  EXPECT_EQ(dialog.Position(), (Point{250, 200}));
  ClickText("OK");
  Click(At(dialog, {285, 12}));
  Click(dialog);
  dialog.Disable();
  ClickText("OK");
  EXPECT_THAT(dialog.answers, ElementsAre(true, false));
  EXPECT_EQ(clicks_beneath, 0);
}

}  // namespace
}  // namespace vexo::tovu

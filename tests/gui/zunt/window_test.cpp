#include "support/gui/gui_rig.h"

namespace vexo::zunt {
namespace {

// A control that shows its name and writes down what happens to it.
class Probe : public Container {
 public:
  Probe(Window& window, std::string& log, std::string name, Rect bounds)
      : Container(window), log_(log), name_(std::move(name)), size_(bounds.Size()) {
    SetPosition(bounds.Min.X, bounds.Min.Y);
  }

  using Control::Post;
  using Control::Watch;

  Size DesiredSize(Size min, Size max) const override { return size_.Clamp(min, max); }
  void SetDesiredSize(int width, int height) override {
    size_ = {width, height};
    Relayout();
  }
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the whole probe takes the mouse, children or not.
  bool ContainsPoint(Point point) const override { return Control::ContainsPoint(point); }

  bool consumes = false;
  int paints = 0;

 private:
  bool Note(std::string_view what) {
    log_ += fmt::format("{}.{} ", name_, what);
    return consumes;
  }
  void Paint(Canvas& canvas) override {
    ++paints;
    canvas.DrawText(GetTheme().DefaultFont(), name_, ClientRect(), White, AlignLeft, AlignTop);
    Container::Paint(canvas);
  }
  void MouseEnter(const MouseEvent&) override { Note("enter"); }
  void MouseExit(const MouseEvent&) override { Note("exit"); }
  void MouseDown(const MouseEvent&) override { Note("down"); }
  void MouseUp(const MouseEvent& e) override {
    Note(fmt::format("up({},{})", e.Point.X, e.Point.Y));
  }
  void MouseScroll(const MouseEvent&) override { Note("wheel"); }
  bool Click(const MouseEvent&) override { return Note("click"); }
  bool DoubleClick(const MouseEvent&) override { return Note("double"); }
  void KeyDown(const KeyboardEvent&) override { Note("key"); }
  bool KeyPress(const KeyboardEvent&) override { return Note("press"); }
  bool KeyStroke(const KeyStrokeEvent&) override { return Note("char"); }
  void LostFocus() override { Note("blur"); }

  std::string& log_;
  std::string name_;
  Size size_;
};

class WindowTest : public test::GuiTest {
 protected:
  static constexpr Point kOnInner{115, 116};
  static constexpr Point kOnOther{410, 110};

  WindowTest() {
    window->OnClick([this] { log += "window.click "; });
    window->OnClose([this] { ++closes; });
    driver.Run();
  }
  ~WindowTest() override { window.reset(); }

  std::string TakeLog() { return std::exchange(log, {}); }

  std::string log;
  int closes = 0;
  Probe& outer = window->Add<Probe>(log, "outer", NewRect(100, 100, 300, 300));
  Probe& inner = outer.Add<Probe>(log, "inner", NewRect(10, 10, 60, 60));
  Probe& other = window->Add<Probe>(log, "other", NewRect(400, 100, 500, 200));
};

TEST_F(WindowTest, PressesGoInwardAndClicksOutwardUntilConsumed) {
  Click(kOnInner);
  EXPECT_EQ(TakeLog(),
            "outer.enter inner.enter outer.down inner.down outer.up(15,16) inner.up(5,6) "
            "inner.click outer.click window.click ");

  inner.consumes = true;
  Wait(299);
  Click(kOnInner);
  EXPECT_THAT(TakeLog(), testing::EndsWith("inner.up(5,6) inner.double "));
  Wait(300);
  Click(kOnInner);
  EXPECT_THAT(TakeLog(), testing::EndsWith("inner.up(5,6) inner.click "));

  Wheel(kOnInner, 1);
  MoveTo({-1, -1});
  EXPECT_EQ(TakeLog(), "inner.wheel outer.wheel outer.exit inner.exit ");
}

TEST_F(WindowTest, AReleaseElsewhereClicksNoControlAndClearsTheFocus) {
  other.SetFocusable(true);
  window->SetFocus(&other);
  Press(kOnOther);
  EXPECT_TRUE(other.IsMouseDown(MouseButtonLeft));
  Release({250, 250});
  EXPECT_EQ(TakeLog(),
            "other.enter other.down other.exit outer.enter other.up(10,10) window.click "
            "other.blur ");
  EXPECT_FALSE(other.IsMouseDown(MouseButtonLeft));
}

TEST_F(WindowTest, OnlyTheTopmostVisibleControlIsHit) {
  other.SetPosition(100, 100);
  auto& empty = window->Add<Container>();
  MoveTo(kOnInner);
  EXPECT_EQ(empty.GetSize(), (Size{800, 600}));
  EXPECT_EQ(TakeLog(), "other.enter ");
  other.Hide();
  MoveTo(kOnInner);
  EXPECT_EQ(TakeLog(), "other.exit outer.enter inner.enter ");
  EXPECT_THAT(Texts(), testing::ElementsAre("outer", "inner"));
}

TEST_F(WindowTest, AClickFocusesTheInnermostFocusableUnlessAHandlerChoseAnother) {
  outer.SetFocusable(true);
  other.SetFocusable(true);
  Click(kOnInner);
  EXPECT_TRUE(outer.HasFocus());
  EXPECT_FALSE(window->SetFocus(&inner));

  inner.OnDoubleClick([&] { window->SetFocus(&other); });
  Click(kOnInner);
  EXPECT_TRUE(other.HasFocus());
}

TEST_F(WindowTest, KeysClimbFromTheFocusAndTabWrapsAround) {
  for (Probe* probe : {&outer, &inner, &other}) probe->SetFocusable(true);
  for (Probe* next : {&outer, &inner, &other, &outer, &inner}) {
    Key(KeyTab);
    EXPECT_EQ(window->Focus(), next);
  }

  TakeLog();
  inner.consumes = true;
  Key(KeyTab);
  Type("x");
  EXPECT_EQ(TakeLog(), "inner.key outer.key inner.press inner.char ");

  inner.consumes = false;
  Key(KeyTab, ModShift);
  EXPECT_EQ(window->Focus(), &other);
  other.Destroy();
  EXPECT_EQ(window->Focus(), nullptr);
}

TEST_F(WindowTest, AControlMayRemoveItselfAndIsFreedAfterTheEvent) {
  const WeakRef<Probe> removed = inner;
  inner.SetFocusable(true);
  inner.Watch(window->OnMouseUp, [] { ADD_FAILURE() << "heard the window after its removal"; });
  inner.OnMouseUp([&] {
    inner.Destroy();
    inner.Destroy();
    inner.Post([] { ADD_FAILURE() << "ran after it was freed"; });
    EXPECT_TRUE(removed);
  });
  Click(kOnInner);
  EXPECT_FALSE(removed);
  EXPECT_EQ(window->Focus(), nullptr);
  Click(kOnInner);
  EXPECT_THAT(Texts(), testing::ElementsAre("outer", "other"));
}

TEST_F(WindowTest, AHandlerMayDropItsWindow) {
  const WeakRef<Probe> control = inner;
  outer.OnMouseDown([&] { window.reset(); });
  Click(kOnInner);
  EXPECT_EQ(TakeLog(), "outer.enter inner.enter outer.down ");
  EXPECT_FALSE(control);
  EXPECT_TRUE(Viewport().destroyed);
}

TEST_F(WindowTest, ACloseListenerMayDropItsWindow) {
  window->OnClose([&] { window.reset(); });
  Viewport().Close();
  driver.Run();
  EXPECT_FALSE(window);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(Viewport().destroyed);
}

TEST_F(WindowTest, ManyRequestsCostOneFrameAndRepaintOnlyWhatAsked) {
  const int frames = Viewport().frames;
  for (int i = 0; i < 10; ++i) inner.Redraw();
  window->Relayout();
  Wait(10'000);
  EXPECT_EQ(Viewport().frames, frames + 1);
  EXPECT_EQ(inner.paints, 2);
  EXPECT_EQ(other.paints, 1);

  outer.Hide();
  driver.Run();
  inner.Redraw();
  driver.Run();
  EXPECT_EQ(Viewport().frames, frames + 2) << "what is hidden costs no frame";
  outer.Show();
  driver.Run();
  EXPECT_EQ(inner.paints, 3);
}

TEST_F(WindowTest, ChildrenArePlacedAndClippedWhereverTheyMove) {
  EXPECT_EQ(FindText("inner")->clip, NewRect(110, 110, 160, 160));
  inner.SetDesiredSize(-5, 10);
  inner.Redraw();
  EXPECT_FALSE(FindText("inner"));
  inner.SetDesiredSize(20, 20);
  inner.SetPosition(-1, 190);
  EXPECT_EQ(FindText("inner")->clip, NewRect(100, 290, 120, 300));

  other.AddChild(outer.TakeChild(inner)).SetPosition(0, 0);
  EXPECT_EQ(FindText("inner")->bounds.Min, (Point{400, 100}));
}

TEST_F(WindowTest, ResizeListenersFindTheNewLayoutAndNoAreaDrawsNothing) {
  Size seen;
  window->OnResize([&] { seen = outer.GetSize(); });
  window->SetWindowSize({150, 600});
  driver.Run();
  EXPECT_EQ(seen, (Size{150, 200}));

  const int frames = Viewport().frames;
  window->SetWindowSize({150, 0});
  driver.Run();
  EXPECT_EQ(Viewport().frames, frames);
}

TEST_F(WindowTest, AHiddenWindowCatchesUpWhenItIsShown) {
  const int frames = Viewport().frames;
  window->SetWindowSize({700, 500});
  window->Hide();
  inner.SetDesiredSize(20, 20);
  driver.Run();
  EXPECT_FALSE(inner.Attached());
  EXPECT_EQ(Viewport().frames, frames);

  window->Show();
  EXPECT_EQ(FindText("inner")->clip.Size(), (Size{20, 20}));
}

TEST_F(WindowTest, ClosesOnceAndDropsLaterInput) {
  window->Destroy();
  EXPECT_FALSE(Viewport().destroyed);
  Viewport().Close();
  Viewport().Close();
  Click(kOnInner);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(TakeLog(), "");
}

TEST_F(WindowTest, ABlockedWindowWaitsForItsOwner) {
  window->BlockDestroy(true);
  window->Close();
  window->Close();
  driver.Run();
  EXPECT_EQ(closes, 2);
  EXPECT_TRUE(inner.Attached());
  window->Destroy();
  EXPECT_TRUE(Viewport().destroyed);
  EXPECT_FALSE(inner.Attached());
}

TEST_F(WindowTest, MisuseStopsTheProgramWithAMessage) {
  EXPECT_DEATH(window->Show(), "Control already attached");
  EXPECT_DEATH(window->RemoveChild(inner), "Child not part of container");
  EXPECT_DEATH(outer.AddChildAt(-1, nullptr), R"(Index -1 is out of bounds.*\[0 - 1\])");
}

}  // namespace
}  // namespace vexo::zunt

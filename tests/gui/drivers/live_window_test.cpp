#include <gmock/gmock.h>

#include <latch>

#include "gui/zunt/drag_cursor.h"
#include "gui/zunt/drivers/gl/task_queue.h"
#include "libs/funcs/text.h"
#include "support/screen/live_gui.h"
#include "support/wait.h"

namespace vexo::zunt {
namespace {

using namespace std::chrono_literals;
using test::LiveGui;
using test::Pixel;
using test::Screen;
using test::WaitUntil;

/// A square of 100 dips that writes down what happens to it.
class Probe : public Control {
 public:
  Probe(Window& window, int x, const std::string& name, Stringlist& log) : Control(window) {
    SetPosition(x, 0);
    SetFocusable(true);
    const auto note = [&log, name](const std::string& what) { log.push_back(name + " " + what); };
    OnClick([=](const MouseEvent& e) { note(fmt::format("click {},{}", e.Point.X, e.Point.Y)); });
    OnDoubleClick([=] { note("double click"); });
    OnMouseScroll([=](const MouseEvent& e) { note(fmt::format("wheel {}", e.ScrollY)); });
    OnGainedFocus([=] { note("focus"); });
    OnKeyStroke([=](const KeyStrokeEvent& e) { note(vexo::ToUtf8({&e.Character, 1})); });
  }
  Size DesiredSize(Size, Size) const override { return {100, 100}; }
};

bool IsFilledWith(const Screen& screen, Screen::WindowId window, Size size, Pixel colour) {
  return WaitUntil([&] {
    const test::Screenshot shot = screen.Capture(window);
    return Size{shot.width, shot.height} == size &&
           shot.Count(colour, {0, 0, size.W, size.H}) == size.Area();
  });
}

Window& Open(LiveGui& gui, const std::string& title, Color background, Point position = {}) {
  return *gui.OnUi([&] {
    Window& window = gui.NewWindow({300, 200}, title);
    window.SetBackgroundBrush({background});
    window.SetPosition(position);
    return &window;
  });
}

TEST(LiveWindow, TheMouseAndTheKeysReachTheRightControl) {
  Stringlist log;
  LiveGui gui;
  Window& window = Open(gui, "input", Red);
  gui.OnUi([&] {
    window.Add<Probe>(0, "left", log);
    window.Add<Probe>(150, "right", log);
  });
  const auto id = gui.screen.WaitForWindow("input");
  ASSERT_TRUE(IsFilledWith(gui.screen, id, {300, 200}, {255, 0, 0}));
  const auto heard_until = [&](const std::string& last) {
    EXPECT_TRUE(WaitUntil([&] { return gui.OnUi([&] { return Contains(log, last); }); })) << last;
    return gui.OnUi([&] { return std::exchange(log, {}); });
  };

  gui.screen.Xdotool("mousemove 21 23 click --delay 0 1 mousemove 200 50");
  EXPECT_THAT(heard_until("left focus"), testing::ElementsAre("left click 20,20", "left focus"));
  gui.screen.Type("a");
  gui.screen.Press("Tab");
  gui.screen.Type("B");
  gui.screen.Click(id, 50, 50, Screen::Button::kWheelDown);
  EXPECT_THAT(heard_until("left wheel -20"),
              testing::ElementsAre("left a", "right focus", "right B", "left wheel -20"));
  gui.screen.Click(id, 200, 50, Screen::Button::kRight, 2);
  EXPECT_THAT(heard_until("right double click"),
              testing::ElementsAre("right click 49,47", "right double click"));
}

TEST(LiveWindow, ResizingOneWindowLeavesTheOtherDrawnToItsEdges) {
  LiveGui gui({.window_manager = true});
  Open(gui, "first", Red, {20, 40});
  Window& second = Open(gui, "second", Yellow, {700, 40});
  const auto first_id = gui.screen.WaitForWindow("first");
  const auto second_id = gui.screen.WaitForWindow("second");
  for (const Size size : {Size{120, 90}, Size{600, 500}}) {
    gui.screen.Resize(first_id, size.W, size.H);
    EXPECT_TRUE(IsFilledWith(gui.screen, first_id, size, {255, 0, 0}));
    const int level = size.H / 2;
    gui.OnUi([&] { second.SetBackgroundBrush({Gray(level / 255.0f)}); });
    EXPECT_TRUE(IsFilledWith(gui.screen, second_id, {300, 200}, {level, level, level}));
  }

  gui.OnUi([&] {
    second.SetSizeLimits({500, 100}, {400, 300});
    second.SetWindowSize({900, 250});
  });
  EXPECT_TRUE(IsFilledWith(gui.screen, second_id, {400, 250}, {250, 250, 250}));
  // Only now: the window manager may first report the size that the new limits gave.
  gui.OnUi([&] { EXPECT_EQ(second.GetSize(), (Size{400, 250})); });
}

TEST(LiveWindow, ClosesOnceUnlessBlockedAndRemembersItsPlace) {
  std::atomic<int> closes = 0;
  LiveGui gui;
  Window& window = *gui.OnUi([&] {
    Window& made = gui.NewWindow({0, 123}, "closing");
    made.SetPosition(Point{70, 80});
    made.OnClose([&] { ++closes; });
    made.BlockDestroy(true);
    return &made;
  });
  const auto id = gui.screen.WaitForWindow("closing");
  gui.screen.RequestClose(id);
  ASSERT_TRUE(WaitUntil([&] { return closes == 1; }));
  EXPECT_TRUE(gui.screen.FindWindow("closing"));

  gui.OnUi([&] {
    const CursorPtr cursor = gui.Driver().CreateCursor(CreateDragcursorImage());
    window.SetCursor(cursor);
    cursor->Destroy();
    cursor->Destroy();
    window.SetCursor(gui.Driver().CreateStandardCursor(HandCursor));
    window.BlockDestroy(false);
    window.Close();
    window.Close();
  });
  EXPECT_TRUE(WaitUntil([&] { return !gui.screen.FindWindow("closing"); }));
  gui.OnUi([&] {
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(window.Position(), (Point{70, 80}));
    EXPECT_EQ(window.GetSize(), (Size{530, 400}));
    window.SetWindowSize({10, 10});
  });
}

TEST(LiveWindow, DrawsOneFrameForManyRequestsAndNoneWhenIdle) {
  LiveGui gui;
  Window& window = Open(gui, "idle", Red);
  ASSERT_TRUE(IsFilledWith(gui.screen, gui.screen.WaitForWindow("idle"), {300, 200}, {255, 0, 0}));
  // A round trip through both threads leaves nothing in their queues.
  const auto frames = [&] {
    for (int i = 0; i < 3; ++i) gui.OnUi([&] { gui.Driver().GetMonitorSize(); });
    return gui.Driver().Stats().FrameCount.load();
  };
  const int64_t before = frames();
  gui.OnUi([&] {
    for (int i = 0; i < 10; ++i) window.Redraw();
  });
  EXPECT_EQ(frames(), before + 1);
  std::this_thread::sleep_for(200ms);  // The idle time under test.
  EXPECT_EQ(frames(), before + 1);
}

TEST(Runtime, AFullQueueHoldsUpOnlyOtherThreads) {
  LiveGui gui({.width = 1000, .height = 700});
  Open(gui, "full", Red);
  const auto id = gui.screen.WaitForWindow("full");
  constexpr int kTasks = 2 * gl::TaskQueue::kCapacity;
  std::vector<int> order;
  std::atomic<bool> outsider_posted = false;
  std::jthread outsider;
  gui.OnUi([&] {
    for (int i = 0; i < kTasks; ++i) gui.Driver().Call([&, i] { order.push_back(i); });
    outsider = std::jthread([&] { outsider_posted = gui.Driver().Call([] {}); });
    std::jthread([&] { EXPECT_TRUE(gui.Driver().Post([] {})); }).join();
    gui.screen.Click(id, 5, 5);
    EXPECT_EQ(gui.Driver().GetMonitorSize(), (Size{1000, 700}));
    EXPECT_EQ(gui.Driver().GetPrimaryMonitorSize(), (Size{1000, 700}));
    EXPECT_FALSE(outsider_posted);
  });
  outsider.join();
  gui.End();
  EXPECT_TRUE(outsider_posted);
  EXPECT_EQ(std::ssize(order), kTasks);
  EXPECT_TRUE(std::ranges::is_sorted(order));
  EXPECT_FALSE(gui.Driver().Call([] {}));
}

TEST(Runtime, ShutdownServesTheLastTasksAndOutlastsOneThatNeverStops) {
  const Screen screen;
  Size monitor;
  bool refused = false;
  Task again;
  gl::StartDriver([&](Driver& driver) {
    driver.Terminate();
    driver.Terminate();
    again = [&] {
      if (monitor == ZeroSize) monitor = driver.GetMonitorSize();
      driver.CreateStandardCursor(ArrowCursor);
      refused = !driver.Call(again);
    };
    driver.Call(again);
  });
  EXPECT_EQ(monitor, (Size{1280, 800}));
  EXPECT_TRUE(refused);
}

TEST(Runtime, DelayedTasksRunOnTheUiThreadWhenTheyAreDue) {
  std::string order;
  LiveGui gui;
  Driver& driver = gui.Driver();
  const auto start = driver.Now();
  std::latch done(1);
  gui.OnUi([&] {
    driver.PostAfter(1h, [&] { order += "never"; });
    driver.PostAfter(10ms, [&] { order += "a"; });
    driver.PostAfter(50ms, [&] {
      driver.AssertUIThread();
      order += "b";
      done.count_down();
    });
  });
  done.wait();
  EXPECT_GE(driver.Now() - start, 50ms);
  gui.End();
  EXPECT_EQ(order, "ab");
}

}  // namespace
}  // namespace vexo::zunt

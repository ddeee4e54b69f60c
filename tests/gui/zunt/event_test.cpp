#include "gui/zunt/event.h"

#include "gui/zunt/ui_timer.h"
#include "support/gui/gui_rig.h"

namespace vexo::zunt {
namespace {

using namespace std::chrono_literals;

TEST(Event, AFiringSkipsListenersThatLeftOrJoinedMeanwhile) {
  Event<char> event;
  std::string heard;
  EventSubscription first, second;
  first = event([&] {
    first.Unlisten();
    second.Unlisten();
    second.Unlisten();
    event([&](char c) { heard += {'4', c}; });
  });
  second = event([&] { heard += '2'; });
  event([&](char c) { heard += {'3', c}; });

  event.Fire('a');
  event.Fire('b');
  EXPECT_EQ(heard, "3a3b4b");
}

TEST(Event, AListenerMayDestroyTheEvent) {
  auto event = std::make_unique<Event<>>();
  EventSubscription subscription = event->Listen([&] { event.reset(); });
  event->Listen([] { ADD_FAILURE(); });
  event->Fire();
  subscription.Unlisten();
}

TEST(Event, ForwardsToAnotherEventWhileTheSubscriptionIsOwned) {
  Event<int> inner, outer;
  int sum = 0;
  outer([&](int value) { sum += value; });
  {
    Subscriptions owner;
    owner.Add(inner(outer));
    inner.Fire(1);
  }
  inner.Fire(10);
  EXPECT_EQ(sum, 1);
}

TEST(UiTimer, RepeatsUntilItsOwnTaskDestroysIt) {
  test::HeadlessDriver driver;
  auto timer = std::make_unique<UiTimer>(driver);
  int ticks = 0;
  timer->Repeat(500ms, 100ms, [&] {
    if (++ticks == 3) timer.reset();
  });
  driver.Advance(699ms);
  EXPECT_EQ(ticks, 2);
  driver.Advance(1s);
  EXPECT_EQ(ticks, 3);
}

TEST(UiTimer, StartingAnewCancelsTheEarlierRun) {
  test::HeadlessDriver driver;
  UiTimer timer(driver);
  int runs = 0;
  timer.Start(10ms, [] { ADD_FAILURE(); });
  timer.Start(20ms, [&] { ++runs; });
  driver.Advance(1s);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(timer.Running());
}

}  // namespace
}  // namespace vexo::zunt

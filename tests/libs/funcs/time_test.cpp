#include <gmock/gmock.h>

#include "libs/funcs/clock.h"
#include "libs/funcs/events.h"
#include "libs/funcs/timer.h"
#include "support/wait.h"

namespace vexo {
namespace {

using namespace std::chrono_literals;

TEST(Calendar, WeeksRunAcrossTheNewYear) {
  const std::tuple<Date, int, int> cases[] = {{2026y / 12 / 28, 0, 53},
                                              {2027y / 1 / 3, 6, 53},
                                              {2027y / 1 / 4, 0, 1},
                                              {2024y / 12 / 30, 0, 1},
                                              {2024y / 2 / 29, 3, 9}};
  for (const auto& [date, weekday, week] : cases) {
    EXPECT_EQ(Weekday(date), weekday);
    EXPECT_EQ(IsoWeek(date), week);
  }
}

TEST(Calendar, LocalTimeFollowsSummerTime) {
  setenv("TZ", "Europe/Amsterdam", 1);
  tzset();
  const auto change = LocalTime{2026, 3, 29, 1}.Moment();
  EXPECT_EQ(SystemClock().ToLocal(change - 1s).SecondOfDay(), 2 * kSecondsPerHour - 1);
  EXPECT_EQ(SystemClock().ToLocal(change).SecondOfDay(), 3 * kSecondsPerHour);
  EXPECT_EQ(SystemClock().ToLocal(change).Moment(), change);
  unsetenv("TZ");
}

TEST(Timer, RepeatsAndEndsWithoutWaitingOutAPause) {
  std::atomic<int> runs = 0;
  const RepeatingTimer idle(24h, [&](std::stop_token) { runs = -1000; });
  const RepeatingTimer busy(1ms, [&](std::stop_token stop) {
    if (++runs == 3) Delay(24h, stop);
  });
  EXPECT_TRUE(test::WaitUntil([&] { return runs == 3; }));
}

TEST(Events, TheFirstHandlerStaysInForce) {
  NamedEvent<int(int)> event("double");
  EXPECT_FALSE(event.Fire(1));
  EXPECT_TRUE(event.Register([](int value) { return 2 * value; }));
  EXPECT_FALSE(event.Register([](int) { return 0; }));
  EXPECT_EQ(event.Fire(21), 42);
}

}  // namespace
}  // namespace vexo

// The RDS clock time as a radio at the transmitter sets its clock from it: on the minute.
#include <gmock/gmock.h>

#include "modes.h"
#include "support/offline/offline_chain.h"
#include "support/rds/rds_receiver.h"

namespace vexo::core {
namespace {

using namespace std::chrono;
using S = SettingsClass;

constexpr int kJulianDayOfEpoch = 40587;  // Modified Julian Day of 1 January 1970.

/// The minute that a clock-time group carries, in UTC.
sys_time<minutes> Carried(const test::ReceivedGroup& group) {
  const auto [pi, header, third, fourth] = group.words;
  const int day = (header & 3) << 15 | third >> 1;
  const int hour = (third & 1) << 4 | fourth >> 12;
  return sys_days(days(day - kJulianDayOfEpoch)) + hours(hour) + minutes(fourth >> 6 & 63);
}

// The chain holds the RDS signal back with the programme when the composite clipper is on, and
// the card plays each buffer some time after the chain has written it.
TEST(ClockTime, EndsOnItsMinuteAtTheCardsOutput) {
  for (const bool peak_control : {true, false}) {
    S settings = With(Multiplex(), &S::RdsOn, true);
    settings.RdsTimesync = true;
    settings.FmPeakOn = peak_control;
    settings.BufferSize = 1536;
    test::OfflineChain chain(settings);
    // A figure that is no multiple of anything that the chain counts in.
    constexpr microseconds kOutputDelay(173'519);
    chain->SetOutputDelay(kOutputDelay);

    constexpr double kListenBefore = 2.5, kListenFor = 3.5;
    double played = 0;
    for (const auto minute :
         {ceil<minutes>(chain.Start() + 1s), ceil<minutes>(chain.Start() + 61s)}) {
      const double until = duration<double>(minute - chain.Start()).count() - kListenBefore;
      played += static_cast<double>(chain.Run(until - played).left.size()) / kMultiplexRate;
      const test::Signal heard = chain.Run(kListenFor).left;
      const auto groups = test::ReceiveRds(heard).OfType(4);
      ASSERT_THAT(groups, testing::SizeIs(1)) << peak_control;
      EXPECT_EQ(Carried(groups[0]), minute);
      const duration<double> end(played + groups[0].seconds);
      const auto late = chain.Start() + kOutputDelay + duration_cast<microseconds>(end) - minute;
      const double late_ms = duration<double, std::milli>(late).count();
      EXPECT_LE(std::abs(late_ms), 100) << peak_control;
      played += static_cast<double>(heard.size()) / kMultiplexRate;
    }
  }
}

}  // namespace
}  // namespace vexo::core

// The RDS clock time as a radio at the transmitter sets its clock from it: on the minute.
#include <fmt/format.h>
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

/// A clock-time group as a radio heard it.
struct ClockTimeHeard {
  sys_time<minutes> minute;
  int offset;      // Half hours, with 0x20 for west of Greenwich.
  double late_ms;  // From its minute to its end at the card's output.
};

void PrintTo(const ClockTimeHeard& heard, std::ostream* out) {
  const LocalTime utc = LocalTime::At(heard.minute, 0);
  *out << fmt::format("{:02}:{:02} UTC with offset {:#x}, {:.1f} ms late", utc.hour, utc.minute,
                      heard.offset, heard.late_ms);
}

struct Heard {
  test::RdsReception radio;
  std::vector<ClockTimeHeard> clock_times;
};

S ClockTimeSettings() {
  S settings = With(Multiplex(), &S::RdsOn, true);
  settings.RdsTimesync = true;
  settings.BufferSize = 1536;
  return settings;
}

/// A chain on air, and a radio at the transmitter that listens from time to time. The card plays
/// each buffer as the chain takes it.
class Station {
 public:
  explicit Station(test::ManualClock& clock) : chain(ClockTimeSettings(), nullptr, &clock) {}

  system_clock::time_point Now() const {
    return chain.Start() + duration_cast<nanoseconds>(duration<double>(played_));
  }

  /// Plays up to `moment`, in whole buffers.
  void RunUntil(system_clock::time_point moment) { Play(duration<double>(moment - Now()).count()); }

  Heard Listen(double seconds) {
    const system_clock::time_point from = Now();
    Heard heard{test::ReceiveRds(Play(seconds)), {}};
    for (const test::ReceivedGroup& group : heard.radio.OfType(4)) {
      const auto end = from + duration_cast<nanoseconds>(duration<double>(group.seconds));
      const sys_time<minutes> minute = Carried(group);
      heard.clock_times.push_back(
          {minute, group.words[3] & 63, duration<double, std::milli>(end - minute).count()});
    }
    return heard;
  }

  test::OfflineChain chain;

 private:
  test::Signal Play(double seconds) {
    test::Signal played = chain.Run(seconds).left;
    played_ += static_cast<double>(played.size()) / kMultiplexRate;
    return played;
  }

  double played_ = 0;  // Seconds.
};

// Whatever stops the RDS signal for a while holds back the groups that wait in its queue. The clock
// time among them would set radios to a minute gone by.
TEST(ClockTime, ComesBackWithTheNextMinuteAfterAPauseAcrossOne) {
  const S on_air = ClockTimeSettings();
  const std::pair<const char*, S> pauses[] = {
      {"rds", With(on_air, &S::RdsOn, false)},
      {"outputmode", With(on_air, &S::OutputMode, kOutputMono)},
  };
  for (const auto& [key, paused] : pauses) {
    test::ManualClock clock({2026, 3, 4, 11, 59, 57});
    Station station(clock);
    const auto minute = ceil<minutes>(station.Now());
    station.RunUntil(minute - 500ms);  // Its group is queued by now.
    station.chain->Send(SndSignal(key, paused));
    station.RunUntil(minute + 2s);
    station.chain->Send(SndSignal(key, on_air));
    const Heard heard = station.Listen(60);
    EXPECT_EQ(heard.radio.block_errors, 0) << key;
    ASSERT_THAT(heard.clock_times, testing::SizeIs(1)) << key;
    EXPECT_EQ(heard.clock_times[0].minute, minute + 1min) << key;
    EXPECT_LE(std::abs(heard.clock_times[0].late_ms), 100) << key;
  }
}

// Groups are queued a second or two ahead, so they cannot take the offset of the moment that
// queues them.
TEST(ClockTime, TheFirstMinuteOfSummerOrWinterTimeCarriesItsOffset) {
  const test::ComputerZone berlin("Europe/Berlin");
  struct Change {
    sys_seconds moment;
    int half_hours_before, half_hours_after;
  };
  const Change changes[] = {
      {sys_days(2026y / March / 29) + 1h, 2, 4},    // 02:00 becomes 03:00.
      {sys_days(2026y / October / 25) + 1h, 4, 2},  // 03:00 becomes 02:00.
  };
  for (const auto& [change, before, after] : changes) {
    test::ManualClock clock;
    clock.SetInComputerZone(change - 63s);
    Station station(clock);
    for (const auto& [minute, offset] :
         {std::pair(change - 1min, before), std::pair(change, after)}) {
      station.RunUntil(minute - 2500ms);
      const std::vector<ClockTimeHeard> heard = station.Listen(3.5).clock_times;
      ASSERT_THAT(heard, testing::SizeIs(1)) << after;
      EXPECT_EQ(heard[0].minute, minute) << after;
      EXPECT_EQ(heard[0].offset, offset) << after;
    }
  }
}

}  // namespace
}  // namespace vexo::core

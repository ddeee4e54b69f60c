#pragma once

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "libs/funcs/clock.h"

namespace vexo::test {

/// A clock that stands still until the test moves it.
class ManualClock final : public Clock {
 public:
  /// By default, noon on a Wednesday.
  explicit ManualClock(const LocalTime& time = {2026, 3, 4, 12}) { Set(time); }

  /// Sets the wall clock and its zone, as an operator would; the steady clock does not notice.
  void Set(const LocalTime& time) {
    now_ = time.Moment();
    utc_offset_seconds_ = time.utc_offset_seconds;
    in_computer_zone_ = false;
  }

  /// Sets the wall clock to `moment` in the computer's zone, which follows summer time.
  void SetInComputerZone(std::chrono::system_clock::time_point moment) {
    now_ = moment;
    in_computer_zone_ = true;
  }

  void Advance(std::chrono::nanoseconds duration) {
    now_ = now_.load() + duration;
    steady_ = steady_.load() + duration;
  }

  std::chrono::system_clock::time_point Now() const override { return now_; }
  std::chrono::steady_clock::time_point Steady() const override { return steady_; }
  LocalTime ToLocal(std::chrono::system_clock::time_point moment) const override {
    if (in_computer_zone_) return SystemClock().ToLocal(moment);
    return LocalTime::At(moment, utc_offset_seconds_);
  }

 private:
  std::atomic<std::chrono::system_clock::time_point> now_;
  std::atomic<std::chrono::steady_clock::time_point> steady_;
  std::atomic<int> utc_offset_seconds_;
  std::atomic<bool> in_computer_zone_;
};

/// Makes a zone of the time-zone database, such as "Europe/Berlin", the computer's zone while it
/// lives.
class ComputerZone {
 public:
  explicit ComputerZone(const char* name) {
    if (const char* before = std::getenv("TZ")) before_ = before;
    setenv("TZ", name, 1);
    tzset();
  }
  ~ComputerZone() {
    if (before_) {
      setenv("TZ", before_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ComputerZone(const ComputerZone&) = delete;
  ComputerZone& operator=(const ComputerZone&) = delete;

 private:
  std::optional<std::string> before_;
};

}  // namespace vexo::test

#pragma once

#include <atomic>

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
  }

  void Advance(std::chrono::nanoseconds duration) {
    now_ = now_.load() + duration;
    steady_ = steady_.load() + duration;
  }

  std::chrono::system_clock::time_point Now() const override { return now_; }
  std::chrono::steady_clock::time_point Steady() const override { return steady_; }
  LocalTime ToLocal(std::chrono::system_clock::time_point moment) const override {
    return LocalTime::At(moment, utc_offset_seconds_);
  }

 private:
  std::atomic<std::chrono::system_clock::time_point> now_;
  std::atomic<std::chrono::steady_clock::time_point> steady_;
  std::atomic<int> utc_offset_seconds_;
};

}  // namespace vexo::test

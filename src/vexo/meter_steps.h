#pragma once

#include <algorithm>
#include <cmath>

#include "libs/funcs/numbers.h"

// From the engine's readings to the meters' steps. Meters rise at once and fall back slowly.
namespace vexo::app {

inline constexpr int kMeterSteps = 80;
inline constexpr int kFallPerTick = 2;
inline constexpr double kMeterFloor = 0.001;

/// Two steps to the dB, with full scale at the top step.
inline int LevelSteps(double peak) {
  const double limited = peak > kMeterFloor ? std::min(peak, 2.0) : kMeterFloor;
  return std::min(kMeterSteps + FloatToInt<int>(40 * std::log10(limited)), kMeterSteps + 2);
}

/// Four steps to the dB of gain reduction.
inline int ReductionSteps(double gain) {
  return std::isnan(gain) ? 0
                          : FloatToInt<int>(-80 * std::log10(std::clamp(gain, kMeterFloor, 1e3)));
}

/// Falls by whole ticks, and so may end a step below the level.
class LevelFall {
 public:
  int Next(int steps) { return shown_ = steps < shown_ ? shown_ - kFallPerTick : steps; }

 private:
  int shown_ = 0;
};

/// Never falls below the reduction.
class ReductionFall {
 public:
  int Next(int steps) { return shown_ = std::max(steps, shown_ - kFallPerTick); }

 private:
  int shown_ = 0;
};

/// Holds a peak for a second before it falls.
class PeakHold {
 public:
  int Next(int steps) {
    if (steps >= shown_) {
      shown_ = steps;
      ticks_left_ = 10;
    } else if (ticks_left_ > 0) {
      --ticks_left_;
    } else {
      shown_ -= kFallPerTick;
    }
    return shown_;
  }

 private:
  int shown_ = 0;
  int ticks_left_ = 0;
};

}  // namespace vexo::app

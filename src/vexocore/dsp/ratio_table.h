#pragma once

#include <vector>

namespace vexo::core {

/// A compression curve: the gain that takes 1/ratio of an overshoot away, in decibels.
///
/// Slow to make. To change the ratio on air, make a new table on another thread and `std::swap` it
/// in, which neither allocates nor frees.
class RatioTable {
 public:
  /// A ratio of 0 or less counts as 1.
  explicit RatioTable(double ratio);

  /// `value` is threshold over level, and may be infinite. It is cut down to a multiple of 0.0001
  /// within `floor_steps` / 10000 .. 1.
  double Get(double value, double floor_steps = 10) const noexcept {
    const double steps = value * kSteps;
    if (!(steps < kSteps)) return 1;
    return gains_[static_cast<int>(steps < floor_steps ? floor_steps : steps)];
  }

 private:
  static constexpr int kSteps = 10000;

  std::vector<double> gains_;
};

}  // namespace vexo::core

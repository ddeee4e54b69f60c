#pragma once

#include <algorithm>
#include <vector>

#include "vexocore/dsp/levels.h"

namespace vexo::core {

/// A soft clipper: straight up to a knee, then an arctangent that approaches the threshold. It has
/// no state.
///
/// Slow to make and to adjust. To change it on air, prepare another on another thread and
/// `std::swap` it in, which neither allocates nor frees.
class Clipper {
 public:
  /// `threshold` is limited to 0.1 .. 1; the knee lies a little more than `headroom_db` from it.
  Clipper(double threshold, double headroom_db);

  /// Moves the threshold by `db` from the constructor's.
  void ControlThreshold(double db);

  /// Clips a frame. If that takes more than 0.5 dB off its peak, lowers `clipping` to the ratio.
  Stereo Process(Stereo frame, double& clipping) const noexcept {
    const double peak = Max2(frame);
    if (peak < knee_) return frame;
    const Stereo clipped(Clip(frame.Left()), Clip(frame.Right()));
    clipping = std::min(clipping, GetClipping(peak, Max2(clipped)));
    return clipped;
  }

 private:
  static constexpr int kTableSize = 6000;
  static constexpr double kStepsPerUnit = 1000;

  static double GetClipping(double in_peak, double out_peak) noexcept {
    return in_peak > DbToGain(0.5) * out_peak ? out_peak / in_peak : 1;
  }

  double Clip(double x) const noexcept {
    if (std::abs(x) < knee_) return x;
    const double position = (std::abs(x) - knee_) * kStepsPerUnit;
    if (!(position < kTableSize - 1)) return std::isnan(x) ? knee_ : std::copysign(1.0, x);
    const int n = static_cast<int>(position);
    return std::copysign(table_[n] + (position - n) * (table_[n + 1] - table_[n]), x);
  }

  double base_threshold_, headroom_;
  double knee_ = 0;
  std::vector<double> table_;
};

}  // namespace vexo::core

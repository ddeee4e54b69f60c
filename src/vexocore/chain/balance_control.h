#pragma once

#include <array>

#include "vexocore/chain/framing.h"
#include "vexocore/chain/tuning.h"

namespace vexo::core {

/// Evens out the channels' peaks, very slowly, with a gain on the right one. It measures after its
/// own gain, so it settles at half of the imbalance in decibels.
class BalanceControl {
 public:
  BalanceControl() noexcept { ratios_.fill(1); }

  Stereo Process(Stereo x) noexcept {
    x *= Stereo(1, gain_);
    peaks_ = Max(peaks_, Abs(x));
    return x;
  }

  /// Once per block. While the control is off its gain stays where it is.
  void Ride(const InputTuning& tuning) noexcept;

  double Gain() const noexcept { return gain_; }

 private:
  void Measure() noexcept;

  double gain_ = 1;
  Stereo peaks_;
  std::array<double, 10> ratios_;  // Left over right, the newest first.
  Divider step_{kTime250MS + 1}, measurement_{3};
};

}  // namespace vexo::core

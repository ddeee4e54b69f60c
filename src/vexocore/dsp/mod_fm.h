#pragma once

#include <span>
#include <utility>
#include <vector>

#include "vexocore/dsp/filters.h"

namespace vexo::core {

/// The composite clipper of the FM multiplex. At four times the sample rate it finds each peak
/// above the threshold and takes part of the overshoot off with a smooth pulse, one period of
/// 38 kHz long. Pilot and RDS pass the same filter and the same delay of one block unclipped, so
/// they keep their phase to the subcarrier. What it takes off passes a high-pass, so that clipping
/// lopsided peaks puts no DC or infrasound into the composite.
class ModFm {
 public:
  /// The threshold is 2 dB below `threshold_db`, which counts as 0 at most.
  ModFm(int frames, double srate, double threshold_db);

  /// Lowers the threshold from the constructor's; it cannot be raised.
  void SetSLevel(double db) noexcept;

  /// The corner of the high-pass on what the clipper takes off; 10 Hz at first.
  void SetHighPass(double hz) noexcept { correction_high_pass_.SetFreq(hz); }

  /// While off both signals pass untouched and without delay.
  void SetActive(bool on) noexcept { active_ = on; }
  bool Active() const noexcept { return active_; }

  /// Works in place on one block of each signal.
  void Process(std::span<double> mpx, std::span<double> pilot) noexcept;

  /// Threshold over peak for the last peak corrected since the last call; 1 if none.
  double GetClamping() noexcept { return std::exchange(clip_, 1.0); }

 private:
  void Upsample(std::span<double> mpx, std::span<double> pilot) noexcept;
  void CorrectPeaks() noexcept;

  bool active_ = true;
  double base_threshold_, threshold_;
  double clip_ = 1;
  Filter18 interpolator_;  // Left is the composite, right the pilot.
  Filter18 correction_high_pass_;
  std::vector<double> pulse_;
  std::vector<double> window_;  // Two upsampled blocks of the composite, the older first.
  std::vector<double> overshoot_;
  std::vector<double> delayed_composite_;  // As interpolated, before any correction.
  std::vector<double> delayed_pilot_;
};

}  // namespace vexo::core

#pragma once

#include <span>

#include "vexocore/dsp/filters.h"
#include "vexocore/dsp/half_wave_scan.h"
#include "vexocore/dsp/look_ahead.h"
#include "vexocore/dsp/ratio_table.h"

namespace vexo::core {

/// The last block of the AM output: a half-wave clamp behind a slow gain, which hard clamping pulls
/// down, twice as far below 2 kHz as above. Works in place, raises its output by 1 dB and delays by
/// twice `pass_blocks` blocks.
class AmCompClamp {
 public:
  AmCompClamp(int frames, int pass_blocks, double srate, double threshold);

  /// While off it passes the input at once, and its delay line and slow gain stand still.
  void SetActive(bool on) noexcept { active_ = on; }
  bool Active() const noexcept { return active_; }

  /// Sets the threshold to `factor` times the constructor's.
  void SetLevel(double factor) noexcept { threshold_ = base_threshold_ * factor; }

  void Process(std::span<Stereo> block) noexcept;

  /// The smallest factor applied since the last call.
  double GetClamping() noexcept { return meter_.Take(); }

 private:
  void Scan() noexcept;

  double base_threshold_, threshold_;
  bool active_ = true;
  double average_ = 1;
  double average_release_;
  RatioTable high_curve_{4};
  Filter6 lpf_, hpf_;
  LookAhead<Stereo> line_;
  HalfWaveScan<Stereo> scan_;
  ClampMeter meter_;
};

}  // namespace vexo::core

#pragma once

#include <span>
#include <vector>

#include "vexocore/dsp/elliptic.h"
#include "vexocore/dsp/filters.h"
#include "vexocore/dsp/half_wave_scan.h"
#include "vexocore/dsp/look_ahead.h"
#include "vexocore/dsp/ratio_table.h"

namespace vexo::core {

/// The peak control and the channel filter of the AM output. The programme below 1400 Hz passes
/// unclipped, the two bands above are clipped and clamped, and their sum is limited, reduced by
/// 2 dB and low-passed. Works in place and delays by 8 blocks. Every setter is quick enough for the
/// audio thread.
class AmClip {
 public:
  AmClip(int frames, double srate, double threshold);

  /// Modes 0 to 3 end at 4350, 4650, 9100 and 10000 Hz; any other leaves the filter as it is.
  /// Below mode 2 the treble also ducks under the peaks of the rest.
  void SetAmMode(int mode) noexcept;

  /// `gain`, the drive, and `threshold` are linear.
  void InitAll(bool on, double gain, double threshold) noexcept;
  void SetGain(double gain) noexcept { gain_ = gain; }

  /// While off the input is only reduced by 4 dB and low-passed, without delay.
  void SetActive(bool on) noexcept { active_ = on; }
  bool Active() const noexcept { return active_; }

  /// Makes the meter measure through a de-emphasis of 75 µs.
  void SetAmDeEm(bool on) noexcept { deemphasis_ = on; }

  void Process(std::span<Stereo> block) noexcept;

  /// The output peak over the input peak since the last call: 0.1 to 1.
  double GetControl() noexcept;

 private:
  /// A band above the bass, on its way through the look-ahead.
  struct ClampedBand {
    ClampedBand(int frames, const Filter48& filter);

    std::vector<Stereo> block;
    LookAhead<Stereo> line;
    HalfWaveScan<Stereo> scan;
    Filter48 high_pass;
  };

  void Split(std::span<Stereo> block) noexcept;
  void Scan() noexcept;
  double Recombine(std::span<Stereo> block) noexcept;
  void Limit(std::span<Stereo> block, double peak) noexcept;

  bool active_ = true, deemphasis_ = false;
  int mode_ = 0;
  double gain_ = 1;
  double threshold_;

  LookAhead<Stereo> low_;
  ClampedBand mid_, high_;
  Filter48 below_1400_, below_5000_;
  double treble_level_ = 1, limiter_level_ = 1;
  RatioTable limiter_curve_{4.0 / 3};
  EllipticBase channel_filter_;

  Filter6 deemphasis_in_, deemphasis_out_;
  LookAhead<double> block_peaks_;  // Delays each block's input peak along with its audio.
  double in_peak_ = 0, out_peak_ = 0;
};

}  // namespace vexo::core

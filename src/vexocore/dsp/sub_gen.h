#pragma once

#include <span>

#include "vexocore/dsp/elliptic.h"
#include "vexocore/dsp/reverb.h"

namespace vexo::core {

/// The sub-bass generator: shifts the programme's 80 to 110 Hz down by 50 Hz and mixes it in, the
/// more the less deep bass the programme has of its own. The programme itself is not delayed.
class SubGen {
 public:
  explicit SubGen(double srate);

  /// A higher `level` makes the generator more reluctant.
  void SetLevel(double level) noexcept { reluctance_ = 3 * level; }

  /// The limits of the generator's gain; 0 and 1 at first.
  void SetMinLevel(double gain) noexcept { min_gain_ = gain; }
  void SetMaxLevel(double gain) noexcept { max_gain_ = gain; }

  /// Works in place on one block. The sines of 500 and 450 Hz have one value for each frame.
  void Process(std::span<const double> gen500, std::span<const double> gen450,
               std::span<Stereo> block) noexcept;

  /// The gain of the generated bass, for the meter.
  double GetControl() const noexcept { return gain_ * balance_; }

 private:
  void Balance(double programme_peak, double generated_peak) noexcept;
  void Evaluate() noexcept;

  EllipticBase below_70_, below_100_;
  EllipticBase source_band_, lower_sideband_, shifted_band_;
  Reverb reverb_;

  double reluctance_ = 1, min_gain_ = 0, max_gain_ = 1;
  double attack_, programme_decay_, generated_decay_;

  // Keeps the generated bass from outgrowing the programme's; moves every block.
  double balance_ = 1;
  double programme_level_ = 0, generated_level_ = 0;

  // Follows the programme's want of deep bass; moves every 200 ms.
  double gain_ = 0;
  double peak_ = 0, peak_below_70_ = 0, peak_below_100_ = 0;
  int blocks_ = 0;
};

}  // namespace vexo::core

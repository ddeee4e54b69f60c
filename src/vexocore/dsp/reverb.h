#pragma once

#include <array>
#include <vector>

#include "vexocore/dsp/filters.h"

namespace vexo::core {

/// A delay that passes all frequencies alike and smears them in time.
class AllpassFilter {
 public:
  AllpassFilter(double gain, double delay_ms, double srate);

  double DoFiltering(double x) noexcept {
    const double delayed = line_[position_];
    const double fed = x + gain_ * delayed;
    line_[position_] = fed;
    if (++position_ == line_.size()) position_ = 0;
    return delayed - gain_ * fed;
  }

 private:
  double gain_;
  std::vector<double> line_;
  size_t position_ = 0;
};

/// Diffuses the generated sub-bass; returns the input plus its reverberation below 100 Hz.
class Reverb {
 public:
  /// `feedback` is limited to 0.05 .. 0.95.
  Reverb(double srate, double feedback);

  Stereo Process(Stereo x) noexcept {
    const double left = ProcessChannel(0, x.Left());
    return {left, ProcessChannel(1, x.Right())};
  }

 private:
  double ProcessChannel(int channel, double x) noexcept;

  std::array<std::array<AllpassFilter, 4>, 2> diffusers_;
  // Left and right take turns in one filter and one line, which blends them; that is the sound.
  Filter24 filter_;
  std::vector<double> line_;
  std::array<size_t, 3> taps_;  // The first is also where the line is written.
  double feedback_;
};

}  // namespace vexo::core

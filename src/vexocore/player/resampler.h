#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace vexo::core {

/// Converts the sample rate of interleaved stereo by band-limited interpolation: a Kaiser-windowed
/// sinc that cuts off at 90 % of the lower Nyquist frequency. The output is aligned with the input;
/// the filter's reach (104 frames at quality 9) is held back until more input follows. Costs 20 to
/// 80 taps per output frame, by quality, and that over the factor when the rate goes down.
class Resampler {
 public:
  /// Counted in frames.
  struct Progress {
    size_t written = 0;
    size_t used = 0;
  };

  /// `quality` runs from 1 to 15; `factor` is the output rate over the input rate.
  Resampler(int quality, double factor);

  /// Starts afresh, dropping what is buffered. Allocates.
  void SetFactor(double factor);

  /// Converts until the input is used up or the output is full. Input that was used but not yet
  /// heard comes out of later calls. With `last`, the input ends the stream and nothing is held
  /// back. The factor 1 is a plain copy.
  Progress Process(std::span<const double> input, bool last, std::span<double> output) noexcept;

 private:
  size_t Filter(size_t end_frame, std::span<double> output) noexcept;
  void DropConsumedInput() noexcept;

  size_t crossings_;
  size_t taps_;                // In one wing of the filter.
  std::vector<double> table_;  // One row of taps for each phase.

  double factor_ = 1;
  size_t reach_ = 0;  // Frames kept on either side of the current time.
  std::vector<double> history_;
  size_t filled_ = 0;  // Frames.
  double time_ = 0;    // Of the next output frame, in frames of `history_`.
};

}  // namespace vexo::core

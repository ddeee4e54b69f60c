#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <type_traits>
#include <utility>

#include "vexocore/dsp/stereo.h"

namespace vexo::core {

/// How a clamp looks for half-waves. Distances are in positions: frames, or with `interleaved`
/// single samples, so that left is at even and right at odd positions. Pairs are left, right.
struct ScanRules {
  /// Each pass forgets the open half-wave and waits for a zero crossing.
  bool restart = true;
  bool interleaved = false;
  /// How far before the half-wave that it left open a pass is taken up again.
  std::array<int, 2> overlap = {10, 10};
  /// The same, until the first half-wave has closed.
  std::array<int, 2> first_overlap = {10, 10};
  /// Shorter half-waves are left alone.
  std::array<int, 2> min_span = {1, 1};
};

/// The heart of every clamp: cuts a look-ahead window at its zero crossings and scales each
/// half-wave that is too high as a whole, so that the waveform inside it is never bent. The
/// channels are independent. `Sample` is `Stereo` or `double`. Without `kStride` it looks at
/// every frame in turn, as the plain form that the stride must match.
template <typename Sample, bool kStride = true>
class HalfWaveScan {
 public:
  HalfWaveScan(int pass_frames, const ScanRules& rules)
      : rules_(rules), shift_(rules.interleaved ? 1 : 0), pass_(pass_frames << shift_) {
    for (int c = 0; c < kChannels; ++c) channels_[c].first = pass_ - rules.first_overlap[c];
  }

  /// Scans one pass. `measure(frame)` is the signal whose magnitude is held to `threshold`;
  /// `curve` may soften a factor below 1; `applied` is told each factor used, in order of time.
  template <typename Measure, typename Curve, typename Applied>
  void Run(std::span<Sample> window, double threshold, Measure measure, Curve curve,
           Applied applied) noexcept {
    std::array<Channel, kChannels> channels = channels_;
    int first = pass_;
    for (Channel& channel : channels) {
      if (rules_.restart) channel.Restart();
      first = std::min(first, channel.first);
    }

    const int frames = static_cast<int>(window.size());
    const auto step = [&](int c, int frame, double x, double measured) {
      Channel& channel = channels[c];
      const int position = (frame << shift_) + (c & shift_);
      if (position < channel.first) return;
      if (channel.stage == Stage::kClosing) [[unlikely]] {
        const int stop = frame == frames - 1 ? 2 * pass_ : position;
        if (channel.peak > threshold && stop - channel.start >= rules_.min_span[c]) {
          const double factor = std::max(curve(threshold / channel.peak), kSmallestFactor);
          Scale(window, c, channel.start >> shift_, stop >> shift_, factor);
          applied(factor);
        }
        channel.Open(stop);
        channel.first = stop - pass_ - rules_.overlap[c];
      }
      channel.Follow(position, x, measured);
    };
    for (int frame = std::max(first, 0) >> shift_; frame < frames; ++frame) {
      if constexpr (kStride) frame = Coast(channels, window, frame, measure);
      const Stereo x(window[frame]);
      const Stereo measured = Abs(Stereo(measure(frame)));
      step(0, frame, x.Left(), measured.Left());
      if constexpr (kChannels == 2) step(1, frame, x.Right(), measured.Right());
    }
    channels_ = channels;
  }

  /// Holds the window's own peaks at the threshold.
  template <typename Applied>
  void Run(std::span<Sample> window, double threshold, Applied applied) noexcept {
    Run(
        window, threshold, [window](int frame) { return window[frame]; }, std::identity(), applied);
  }

 private:
  static constexpr int kChannels = std::is_same_v<Sample, Stereo> ? 2 : 1;
  static constexpr double kSmallestFactor = 0.01;

  enum class Stage { kWaiting, kInside, kClosing };

  struct Channel {
    void Restart() noexcept {
      stage = Stage::kWaiting;
      peak = 0;
    }

    void Open(int position) noexcept {
      stage = Stage::kInside;
      start = position;
      peak = 0;
    }

    // The first sample of the new sign still belongs to the half-wave that it ends.
    void Follow(int position, double x, double magnitude) noexcept {
      const bool crossing = ((previous <= 0) & (x > 0)) | ((previous >= 0) & (x < 0));
      previous = x;
      if (stage == Stage::kWaiting) [[unlikely]] {
        if (!crossing) return;
        Open(position);
      }
      peak = std::max(peak, magnitude);
      if (crossing) stage = Stage::kClosing;
    }

    Stage stage = Stage::kWaiting;
    double peak = 0, previous = 0;
    int start = 0;  // Of the open half-wave.
    int first = 0;  // Where the next pass begins.
  };

  /// Most frames cross zero on no channel, and at most add to a half-wave's peak. Takes all such
  /// frames from `frame` on in one stride, and returns the next; the window's last at the latest.
  template <typename Measure>
  int Coast(std::array<Channel, kChannels>& channels, std::span<const Sample> window, int frame,
            Measure measure) const noexcept {
    Channel &left = channels.front(), &right = channels.back();
    if (left.stage == Stage::kClosing || right.stage == Stage::kClosing) return frame;
    if ((frame << shift_) < std::max(left.first, right.first)) return frame;

    // Of the previous samples only the signs count, and those stay.
    const Stereo previous(left.previous, right.previous);
    const auto sign_of = [](double x) { return (x > 0) - (x < 0); };
    const Stereo sign(sign_of(left.previous), sign_of(right.previous));
    Stereo peak(left.peak, right.peak);
    const int last = static_cast<int>(window.size()) - 1;
    for (; frame < last; ++frame) {
      const Stereo x(window[frame]);
      if (!((x * sign).Smaller() > 0 || x == previous)) break;  // The latter is digital silence.
      peak = Max(peak, Abs(Stereo(measure(frame))));
    }
    left.peak = peak.Left();
    right.peak = peak.Right();
    return frame;
  }

  static void Scale(std::span<Sample> window, int channel, int from, int to,
                    double factor) noexcept {
    Sample gain;
    if constexpr (kChannels == 2) {
      gain = channel == 0 ? Stereo(factor, 1) : Stereo(1, factor);
    } else {
      gain = factor;
    }
    for (int frame = from; frame < to; ++frame) window[frame] *= gain;
  }

  ScanRules rules_;
  int shift_;  // From frames to positions.
  int pass_;   // In positions.
  std::array<Channel, kChannels> channels_;
};

/// Remembers the smallest factor that a clamp applied, for its meter.
class ClampMeter {
 public:
  void Note(double factor) noexcept { smallest_ = std::min(smallest_, factor); }
  auto Noter() noexcept {
    return [this](double factor) { Note(factor); };
  }

  /// Starts the next measurement.
  double Take() noexcept { return std::exchange(smallest_, 1.0); }

 private:
  double smallest_ = 1;
};

}  // namespace vexo::core

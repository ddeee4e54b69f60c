#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>

#include "vexocore/chain/rcv_signal.h"
#include "vexocore/dsp/stereo.h"

// What the audio thread measures for other threads. Every value stands for itself, so none needs
// an ordering.
namespace vexo::core {

struct Tuning;

/// The latest value of something.
template <typename T, int kAtRest = 0>
class Gauge {
 public:
  void Set(T value) noexcept { value_.store(value, std::memory_order_relaxed); }
  T Get() const noexcept { return value_.load(std::memory_order_relaxed); }
  T Take() noexcept { return value_.exchange(kAtRest, std::memory_order_relaxed); }

 private:
  static_assert(std::atomic<T>::is_always_lock_free);
  std::atomic<T> value_ = kAtRest;
};

/// The extreme value since the last `Take`.
template <typename Beyond, int kAtRest>
class Hold {
 public:
  void Note(double value) noexcept {
    if (Beyond()(value, held_.Get())) held_.Set(value);
  }
  double Take() noexcept { return held_.Take(); }

 private:
  Gauge<double, kAtRest> held_;
};

using HighestPeak = Hold<std::greater<>, 0>;
using LowestGain = Hold<std::less<>, 1>;

/// The peaks of both channels.
struct StereoPeak {
  void Note(Stereo peak) noexcept {
    left.Note(peak.Left());
    right.Note(peak.Right());
  }

  HighestPeak left, right;
};

/// The last `kSize` values of something; zeros at first.
template <size_t kSize>
class Trace {
 public:
  void Push(double value) noexcept {
    const size_t count = Count();
    values_[count % kSize].Set(value);
    count_.store(count + 1, std::memory_order_release);
  }

  /// How many have ever been pushed.
  size_t Count() const noexcept { return count_.load(std::memory_order_acquire); }

  /// The oldest first.
  std::array<double, kSize> Values() const noexcept {
    std::array<double, kSize> values;
    const size_t oldest = Count();
    for (size_t i = 0; i < kSize; ++i) values[i] = values_[(oldest + i) % kSize].Get();
    return values;
  }

 private:
  std::array<Gauge<double>, kSize> values_;
  std::atomic<size_t> count_ = 0;
};

/// The readings of one band.
struct BandReadings {
  LowestGain leveler, mute, compressor, clipper;
  Trace<10> mean_levels;  ///< Two seconds of them.
  Trace<75> block_peaks;  ///< 100 ms of them.
};

/// All readings: for the meters, and for the automatic release.
struct Readings {
  /// The meters since the last call.
  RcvSignal TakeMeters(const Tuning& tuning);

  StereoPeak input, encoded, output;
  Gauge<bool> overload;

  Gauge<double, 1> balance, presence_clip;
  Gauge<double> widener, sub_bass;

  PerBand<BandReadings> bands;
  Gauge<double, 1> expander;
  Gauge<int> gate;

  Gauge<bool> rotating;
  Gauge<double> symmetry;

  LowestGain low_limiter, low_clipper, high_limiter, high_clipper, line_clamp;
  Trace<50> limiter_excess;  ///< Ten seconds of it.

  Gauge<double, 1> composite_clipper, am_clipper;
  LowestGain encoder_clamp;
};

}  // namespace vexo::core

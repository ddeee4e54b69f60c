#include "vexocore/player/resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vexo::core {
namespace {

// The filter's length in zero crossings, by quality.
constexpr std::array<size_t, 15> kCrossings = {20, 23, 26, 29, 32, 35, 38, 42,
                                               46, 50, 55, 60, 66, 73, 80};
constexpr size_t kPhases = 4096;  // Table entries per zero crossing.
constexpr double kCutOff = 0.45;  // Of the lower sample rate.
constexpr double kKaiserBeta = 6;

constexpr double kMinFactor = 1.0 / 1024;
constexpr double kMaxFactor = 1024;
constexpr size_t kIntakeFrames = 4096;

struct Frame {
  double left = 0;
  double right = 0;

  void Add(double weight, const double* frame) noexcept {
    left += weight * frame[0];
    right += weight * frame[1];
  }
};

// The modified Bessel function of order zero.
double Izero(double x) {
  double sum = 1;
  double term = 1;
  for (int n = 1; term >= 1e-21 * sum; ++n) {
    const double ratio = x / 2 / n;
    term *= ratio * ratio;
    sum += term;
  }
  return sum;
}

// One wing of the impulse response, in rows: row p holds the entries p, p + kPhases, ..., which are
// those that one output frame needs. Two more rows serve the phase 1 and its interpolation.
std::vector<double> MakeTable(size_t crossings, size_t taps) {
  std::vector<double> wing(kPhases * (crossings - 1) / 2);
  const double window_peak = Izero(kKaiserBeta);
  wing[0] = 2 * kCutOff;
  for (size_t i = 1; i < wing.size(); ++i) {
    const double x = std::numbers::pi * static_cast<double>(i) / kPhases;
    const double along = static_cast<double>(i) / static_cast<double>(wing.size() - 1);
    const double window = Izero(kKaiserBeta * std::sqrt(1 - along * along)) / window_peak;
    wing[i] = std::sin(2 * x * kCutOff) / x * window;
  }
  wing.resize(kPhases * taps + 2);

  std::vector<double> table;
  table.reserve((kPhases + 2) * taps);
  for (size_t phase = 0; phase < kPhases + 2; ++phase) {
    for (size_t tap = 0; tap < taps; ++tap) table.push_back(wing[phase + tap * kPhases]);
  }
  return table;
}

/// Sums one side of the filter over the frames from `frame` on, in the direction `stride`. The
/// first of them lies `phase` (0 to 1) input frames from the output's time.
struct Wing {
  // The rate goes up: the taps lie a zero crossing apart, all in one row.
  void AddPlain(double phase, const double* frame, ptrdiff_t stride, Frame& sum) const noexcept {
    const double position = phase * kPhases;
    const int entry = static_cast<int>(position);
    const double fraction = position - entry;
    const double* row = table + entry * taps;
    for (size_t tap = 0; tap < taps; ++tap, frame += stride) {
      sum.Add(row[tap] + (row[tap + taps] - row[tap]) * fraction, frame);
    }
  }

  // The rate goes down: the filter is stretched, to cut off below the new Nyquist frequency.
  void AddStretched(double phase, const double* frame, ptrdiff_t stride,
                    Frame& sum) const noexcept {
    const double step = kPhases * factor;
    const auto end = static_cast<double>(kPhases * taps);
    for (double position = phase * step; position < end; position += step, frame += stride) {
      const int entry = static_cast<int>(position);
      const double* tap = table + entry % kPhases * taps + entry / kPhases;
      sum.Add(*tap + (tap[taps] - *tap) * (position - entry), frame);
    }
  }

  const double* table;
  size_t taps;
  double factor;
};

}  // namespace

Resampler::Resampler(int quality, double factor)
    : crossings_(kCrossings[std::clamp<int>(quality, 1, kCrossings.size()) - 1]),
      taps_(crossings_ / 2),
      table_(MakeTable(crossings_, taps_)) {
  SetFactor(factor);
}

void Resampler::SetFactor(double factor) {
  factor_ = std::clamp(factor, kMinFactor, kMaxFactor);
  // At least what the factor 1/4 needs, so that all the usual rates hold back the same.
  const double stretch = std::max(4.0, 1 / factor_);
  reach_ = static_cast<size_t>(static_cast<double>(crossings_ + 1) / 2 * stretch) + 10;
  // The past and the future of the frames taken in, and room for the silence behind the last.
  history_.assign(2 * (kIntakeFrames + 3 * reach_), 0);
  filled_ = reach_;
  time_ = static_cast<double>(reach_);
}

Resampler::Progress Resampler::Process(std::span<const double> input, bool last,
                                       std::span<double> output) noexcept {
  const size_t input_frames = input.size() / 2;
  const size_t output_frames = output.size() / 2;
  if (factor_ == 1) {
    const size_t frames = std::min(input_frames, output_frames);
    std::copy_n(input.begin(), 2 * frames, output.begin());
    return {frames, frames};
  }

  Progress done;
  do {
    const size_t taken = std::min(history_.size() / 2 - reach_ - filled_, input_frames - done.used);
    std::ranges::copy(input.subspan(2 * done.used, 2 * taken), &history_[2 * filled_]);
    filled_ += taken;
    done.used += taken;

    const bool flush = last && done.used == input_frames;
    if (flush) std::fill_n(&history_[2 * filled_], 2 * reach_, 0.0);
    const size_t end_frame = flush ? filled_ : filled_ - reach_;
    done.written += Filter(end_frame, output.subspan(2 * done.written));
    DropConsumedInput();
  } while (done.used < input_frames && done.written < output_frames);
  return done;
}

size_t Resampler::Filter(size_t end_frame, std::span<double> output) noexcept {
  const Wing wing = {table_.data(), taps_, factor_};
  const double step = 1 / factor_;
  const double scale = std::min(factor_, 1.0);
  const auto end = static_cast<double>(end_frame);
  double time = time_;
  size_t written = 0;
  for (; time < end && written < output.size() / 2; time += step, ++written) {
    const int index = static_cast<int>(time);
    const double phase = time - index;
    const double* frame = &history_[2 * index];
    Frame past;
    Frame future;
    if (wing.factor > 1) {
      wing.AddPlain(phase, frame, -2, past);
      wing.AddPlain(1 - phase, frame + 2, 2, future);
    } else {
      wing.AddStretched(phase, frame, -2, past);
      wing.AddStretched(1 - phase, frame + 2, 2, future);
    }
    output[2 * written] = (past.left + future.left) * scale;
    output[2 * written + 1] = (past.right + future.right) * scale;
  }
  time_ = time;
  return written;
}

void Resampler::DropConsumedInput() noexcept {
  const size_t consumed = std::min(static_cast<size_t>(time_), filled_) - reach_;
  std::shift_left(history_.begin(), history_.begin() + 2 * filled_, 2 * consumed);
  filled_ -= consumed;
  time_ -= static_cast<double>(consumed);
}

}  // namespace vexo::core

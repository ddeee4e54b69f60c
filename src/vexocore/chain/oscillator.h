#pragma once

#include <cmath>
#include <numbers>
#include <span>

namespace vexo::core {

/// A sine that starts at phase 0 and keeps its phase when it is retuned. Within a block it turns a
/// phasor; each block starts afresh from the exact phase, so no error builds up over months.
class Oscillator {
 public:
  /// The sine and the cosine of one frame.
  struct Phasor {
    double sin, cos;
  };

  Oscillator(double srate, double hz) noexcept : srate_(srate) { SetFrequency(hz); }

  void SetFrequency(double hz) noexcept {
    step_ = hz / srate_;
    turn_ = At(step_);
  }

  /// Calls `use(frame, phasor)` for each of the next `frames` frames.
  template <typename Use>
  void Run(size_t frames, Use use) noexcept {
    const Phasor turn = turn_;
    Phasor now = At(phase_);
    for (size_t i = 0; i < frames; ++i) {
      use(i, now);
      now = {now.sin * turn.cos + now.cos * turn.sin, now.cos * turn.cos - now.sin * turn.sin};
    }
    Skip(frames);
  }

  void Fill(std::span<double> sine) noexcept {
    Run(sine.size(), [sine](size_t i, Phasor now) { sine[i] = now.sin; });
  }

  void Skip(size_t frames) noexcept {
    phase_ += step_ * frames;
    phase_ -= std::floor(phase_);
  }

 private:
  static Phasor At(double cycles) noexcept {
    const double angle = 2 * std::numbers::pi * cycles;
    return {std::sin(angle), std::cos(angle)};
  }

  double srate_;
  double step_ = 0, phase_ = 0;  // In cycles.
  Phasor turn_;
};

}  // namespace vexo::core

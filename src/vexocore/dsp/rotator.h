#pragma once

#include <array>

#include "vexocore/dsp/levels.h"
#include "vexocore/dsp/sections.h"

namespace vexo::core {

/// The phase rotator: seven all-pass sections that make speech more symmetric. It changes between
/// the dry and the rotated signal only where the two are close, and then fades over 50 ms.
class Rotator {
 public:
  explicit Rotator(double srate) noexcept;

  Stereo Process(bool wanted, Stereo dry) noexcept {
    Stereo rotated = dry;
    for (FirstOrder& section : sections_) rotated = section.Process(rotated);

    if (wanted != wanted_) {
      wanted_ = wanted;
      pending_ = wanted || rotating_;
    }
    if (pending_ && Max2(dry - rotated) < kCloseEnough) {
      pending_ = false;
      rotating_ = wanted_;
      faded_frames_ = 0;
    }

    const Stereo to = rotating_ ? rotated : dry;
    if (faded_frames_ == fade_frames_) return to;
    const double share = faded_frames_++ * fade_step_;
    return (1 - share) * (rotating_ ? dry : rotated) + share * to;
  }

  bool GetRotation() const noexcept { return rotating_; }

 private:
  static constexpr double kCloseEnough = 0.1;

  std::array<FirstOrder, 7> sections_;
  bool wanted_ = false, pending_ = false, rotating_ = false;
  int fade_frames_;
  int faded_frames_ = 0;
  double fade_step_;
};

}  // namespace vexo::core

#pragma once

#include <cstdint>

#include "vexocore/player/cue.h"

namespace vexo::core {

/// The level of one cue over time, a step per block: full until the fade point and then falling to
/// -50 dB, with a gentler prefade before it when the cue is to be cut short. Positions are frames
/// of the file.
class Fader {
 public:
  Fader(const Cue& cue, int64_t frames_per_tenth, int64_t block_frames, int prefade_tenths);

  /// Moves on by one block, which begins at `position`.
  void Step(int64_t position, const ChannelControls& controls) noexcept;

  double Level() const noexcept { return level_; }
  bool ReachedFadePoint() const noexcept { return reached_fade_point_; }
  bool IsOver() const noexcept { return level_ == 0; }

  int64_t FadePoint() const noexcept { return fade_point_; }
  void SetFadePoint(int64_t position) noexcept { fade_point_ = position; }

 private:
  bool IsPrefading(int64_t position, bool requested) const noexcept;

  int64_t fade_point_;
  const int64_t prefade_frames_;
  const double prefade_share_;  // How much of the prefade one block is.
  const double fade_step_;

  bool prefade_armed_;
  bool fading_ = false;
  bool reached_fade_point_ = false;
  double level_ = 1;
};

}  // namespace vexo::core

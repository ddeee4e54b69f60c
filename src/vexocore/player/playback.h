#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "vexocore/player/cue.h"
#include "vexocore/player/fader.h"
#include "vexocore/player/intro_gain.h"
#include "vexocore/player/read_ahead.h"
#include "vexocore/player/resampler.h"

namespace vexo::core {

/// One cue on its way through a channel: ring, intro gain, level and fades, rate conversion.
class Playback {
 public:
  /// What the channel lends to each of its cues.
  struct Channel {
    int sample_rate;
    int buffer_frames;
    int prefade_tenths;
    Resampler& resampler;
    const ChannelControls& controls;
  };

  Playback(const Cue& cue, std::unique_ptr<audiofile::FileDecoder> decoder, const Channel& channel);

  /// May run beside `Render`.
  void DecodeAhead() { ring_.Fill(); }

  /// Before the first `Render`; see `Player::SetRestTime`.
  int64_t SetRestTime(int64_t rest_tenths);

  int64_t FadeTenths() const noexcept { return fader_.FadePoint() / frames_per_tenth_; }
  bool ReachedFadePoint() const noexcept { return fader_.ReachedFadePoint(); }

  /// Fills one buffer. False when the cue is over and nothing of it is in the buffer.
  bool Render(std::span<double> output) noexcept;

 private:
  bool IsStarved() const noexcept;
  void TakeBlock() noexcept;

  Resampler& resampler_;
  const ChannelControls& controls_;
  const int64_t frames_per_tenth_;
  const int64_t block_frames_;  // Of the file: enough for one buffer.
  const double correction_;

  Fader fader_;
  IntroGain intro_gain_;
  ReadAhead ring_;
  ReadAhead::Block block_;  // What the resampler has yet to take of the current block.
  int64_t position_ = 0;    // Frames of the file taken from the ring.
};

}  // namespace vexo::core

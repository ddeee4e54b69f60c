#include "vexocore/player/fader.h"

#include <algorithm>

#include "libs/funcs/decibels.h"

namespace vexo::core {
namespace {

constexpr double kFadeDbPerTenth = -1;
constexpr double kSlowFadeDbPerTenth = -0.25;
const double kInaudible = GainOfDb(-50);
constexpr double kPrefadeFloor = 0.09;  // -21 dB: from here the fade-out takes over.

// Keeps the positions in range whatever a saved playlist says.
constexpr int64_t kLongestTenths = INT32_MAX;

double Ratio(int64_t a, int64_t b) { return static_cast<double>(a) / static_cast<double>(b); }

}  // namespace

Fader::Fader(const Cue& cue, int64_t frames_per_tenth, int64_t block_frames, int prefade_tenths)
    : fade_point_(std::clamp<int64_t>(cue.Time, 0, kLongestTenths) * frames_per_tenth),
      prefade_frames_(std::max(prefade_tenths, 1) * frames_per_tenth),
      prefade_share_(Ratio(block_frames, prefade_frames_)),
      fade_step_(GainOfDb((cue.SlowFade ? kSlowFadeDbPerTenth : kFadeDbPerTenth) *
                          Ratio(block_frames, frames_per_tenth))),
      prefade_armed_(cue.PreFade) {}

void Fader::Step(int64_t position, const ChannelControls& controls) noexcept {
  if (!fading_ && (position >= fade_point_ || controls.start_fade))
    fading_ = reached_fade_point_ = true;
  if (fading_) {
    level_ *= fade_step_;
    if (level_ < kInaudible) level_ = 0;
  }
  if (IsPrefading(position, controls.start_prefade)) {
    level_ *= GainOfDb(controls.gain_fall_db * prefade_share_);
    if (level_ < kPrefadeFloor) {
      fading_ = true;
      prefade_armed_ = false;
    }
  }
}

// A cue no longer than the prefade does not duck by itself.
bool Fader::IsPrefading(int64_t position, bool requested) const noexcept {
  const int64_t start = fade_point_ - prefade_frames_;
  return prefade_armed_ && start != 0 && (requested || (start > 0 && position >= start));
}

}  // namespace vexo::core

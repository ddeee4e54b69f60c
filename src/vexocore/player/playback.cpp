#include "vexocore/player/playback.h"

#include <algorithm>
#include <cmath>

#include "libs/funcs/decibels.h"

namespace vexo::core {
namespace {

constexpr double kHeadroom = 0.691;  // -3.2 dB.

int64_t BlockFrames(int64_t file_rate, const Playback::Channel& channel) {
  const int64_t frames =
      (channel.buffer_frames * file_rate + channel.sample_rate - 1) / channel.sample_rate;
  return file_rate > channel.sample_rate ? frames + 1 : frames;
}

// Infinity times a silent sample would put a NaN into every filter of the chain, for good.
double Correction(double db) {
  const double gain = GainOfDb(db);
  return kHeadroom * (std::isfinite(db) && std::isfinite(gain) ? gain : 1);
}

}  // namespace

Playback::Playback(const Cue& cue, std::unique_ptr<audiofile::FileDecoder> decoder,
                   const Channel& channel)
    : resampler_(channel.resampler),
      controls_(channel.controls),
      frames_per_tenth_(decoder->SampleRate() / 10),
      block_frames_(BlockFrames(decoder->SampleRate(), channel)),
      correction_(Correction(cue.OutputCorrection)),
      fader_(cue, frames_per_tenth_, block_frames_, channel.prefade_tenths),
      intro_gain_(cue.IntroLevel, channel.sample_rate),
      ring_(std::move(decoder), block_frames_) {
  resampler_.SetFactor(static_cast<double>(channel.sample_rate) / ring_.SampleRate());
  ring_.Fill();
}

int64_t Playback::SetRestTime(int64_t rest_tenths) {
  const int64_t length = FadeTenths();
  if (rest_tenths > length) return length;
  if (rest_tenths < 0) {
    position_ = fader_.FadePoint();
    return 0;
  }
  const int64_t reached = ring_.Seek(length - rest_tenths);
  position_ = reached * frames_per_tenth_;
  fader_.SetFadePoint(position_ + rest_tenths * frames_per_tenth_);
  return length - reached;
}

bool Playback::Render(std::span<double> output) noexcept {
  if (!IsStarved()) fader_.Step(position_, controls_);
  if (fader_.IsOver()) return false;

  std::span<double> room = output;
  for (;; TakeBlock()) {
    const auto [written, used] = resampler_.Process(block_.values, block_.last, room);
    block_.values = block_.values.subspan(2 * used);
    room = room.subspan(2 * written);
    if (room.empty() || block_.last || IsStarved()) break;
  }
  std::ranges::fill(room, 0.0);
  return !block_.last || room.size() < output.size();
}

bool Playback::IsStarved() const noexcept { return !block_.last && !ring_.HasBlock(); }

void Playback::TakeBlock() noexcept {
  block_ = ring_.Take();
  position_ += std::ssize(block_.values) / 2;
  intro_gain_.Process(block_.values, controls_.intro_gain_db);
  const double gain = controls_.volume * fader_.Level() * correction_;
  for (double& value : block_.values) value *= gain;
}

}  // namespace vexo::core

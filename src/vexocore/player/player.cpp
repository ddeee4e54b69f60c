#include "vexocore/player/player.h"

#include <algorithm>
#include <thread>

#include "libs/funcs/decibels.h"
#include "libs/funcs/paths.h"
#include "vexocore/player/playback.h"

namespace vexo::core {
namespace {

std::unique_ptr<audiofile::FileDecoder> OpenTrack(const std::string& path, Logs& logs) {
  const std::string extension = SplitExt(path).second;
  if (extension.empty()) {
    logs.WriteLog("no file extension");
    return nullptr;
  }
  const audiofile::FileType type = audiofile::TypeOf(path);
  if (type == audiofile::FileType::kNone) {
    logs.WriteLog(path, "wrong file format");
    return nullptr;
  }
  auto decoder = audiofile::Open(path);
  if (!decoder && type != audiofile::FileType::kFlac) {
    logs.WriteLog(decoder.error(), "Could not open", extension.substr(1), "file");
  }
  return decoder ? std::move(*decoder) : nullptr;
}

}  // namespace

Player::Player(int channel, int sample_rate, int buffer_frames, int quality, int prefade_tenths,
               Logs& logs)
    : channel_(channel),
      sample_rate_(sample_rate),
      buffer_frames_(buffer_frames),
      prefade_tenths_(prefade_tenths),
      logs_(logs),
      resampler_(quality, 1),
      output_(2 * buffer_frames),
      silence_(2 * buffer_frames) {}

Player::~Player() = default;

bool Player::Load(const Cue& cue) {
  if (IsPlaying()) {
    logs_.WriteLog(fmt::format("loading file {} while playing on chan {}", cue.Track, channel_));
    return false;
  }
  Close();
  auto decoder = OpenTrack(cue.Track, logs_);
  if (!decoder || decoder->NumFrames() < decoder->SampleRate() / 10) return false;

  auto playback = std::make_unique<Playback>(
      cue, std::move(decoder),
      Playback::Channel{sample_rate_, buffer_frames_, prefade_tenths_, resampler_, controls_});
  const std::lock_guard lock(decoder_mutex_);
  playback_ = std::move(playback);
  fade_started_ = played_ = controls_.start_prefade = controls_.start_fade = false;
  state_ = State::kLoaded;
  return true;
}

int64_t Player::SetRestTime(int64_t rest_tenths) {
  if (state_ != State::kLoaded) return FadeTenths();
  const std::lock_guard lock(decoder_mutex_);
  return playback_->SetRestTime(rest_tenths);
}

void Player::Play() {
  if (state_ == State::kLoaded) state_ = State::kPlaying;
}

void Player::Close() {
  // `GetChunk` raises its flag and then looks at the state; here it is the other way round. So
  // either it sees the channel empty, or we see it at work and let it finish its block.
  state_ = State::kEmpty;
  while (rendering_) std::this_thread::yield();
  const std::lock_guard lock(decoder_mutex_);
  playback_.reset();
}

int64_t Player::FadeTenths() const { return playback_ ? playback_->FadeTenths() : 0; }

void Player::SetVolume(double db) { controls_.volume = db < 0 ? GainOfDb(db) : 1; }

void Player::SetIntroGain(double db) { controls_.intro_gain_db = std::max(0.0, db); }

// Some presets carry a positive value, and a fade must never raise the level.
void Player::SetGainFall(double db) { controls_.gain_fall_db = std::min(0.0, db); }

void Player::DecodeAhead() {
  const std::lock_guard lock(decoder_mutex_);
  if (playback_) playback_->DecodeAhead();
}

std::span<const double> Player::GetChunk() noexcept {
  if (!IsPlaying()) return silence_;
  rendering_ = true;
  bool audible = false;
  if (IsPlaying()) {
    audible = playback_->Render(output_);
    if (playback_->ReachedFadePoint()) fade_started_ = true;
    State playing = State::kPlaying;
    if (!audible && state_.compare_exchange_strong(playing, State::kDone)) played_ = true;
  }
  rendering_ = false;
  return audible ? std::span<const double>(output_) : silence_;
}

}  // namespace vexo::core

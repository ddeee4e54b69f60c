#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "vexocore/player/cue.h"
#include "vexocore/player/resampler.h"
#include "vexocore/settings/logs.h"

namespace vexo::core {

class Playback;

/// One channel of the backup player: plays a file at the stream's rate, with its level correction,
/// intro gain and fades. Three threads meet here:
///  - the player loop loads, starts, watches and closes it (one thread at a time);
///  - a `DecoderThread` calls `DecodeAhead`;
///  - the audio thread calls `GetChunk`.
/// One thread may play all three roles in turn. The gain setters are for any thread.
class Player {
 public:
  Player(int channel, int sample_rate, int buffer_frames, int quality, int prefade_tenths,
         Logs& logs);
  ~Player();

  /// Opens the file and decodes its beginning. A failure is logged and leaves the channel empty;
  /// a channel that is playing refuses and plays on.
  bool Load(const Cue& cue);

  /// Between `Load` and `Play`: seeks so that `rest_tenths` remain before the fade-out. Returns the
  /// tenths from the place reached to the cue's `Time`.
  int64_t SetRestTime(int64_t rest_tenths);

  /// Starts a loaded channel.
  void Play();

  /// Asks a cue with `PreFade` to duck from now on.
  void StartPrefade() { controls_.start_prefade = true; }

  /// Begins the fade-out now, wherever the fade point is.
  void StartFade() { controls_.start_fade = true; }

  /// Stops at once and releases the file.
  void Close();

  int Channel() const { return channel_; }

  /// From `Load` until `Close`; a channel that has ended waits to be closed.
  bool IsLoaded() const { return state_ != State::kEmpty; }
  bool IsPlaying() const { return state_ == State::kPlaying; }

  /// The fade point was reached. Stays set until the next `Load`.
  bool FadeStarted() const { return fade_started_; }

  /// The fade-out is over or the file is exhausted. Stays set until the next `Load`.
  bool IsPlayed() const { return played_; }

  /// Tenths of a second from the file's start to the fade point; 0 when empty.
  int64_t FadeTenths() const;

  /// The channel's volume, at most 0 dB.
  void SetVolume(double db);

  /// The most that a quiet intro is raised.
  void SetIntroGain(double db);

  /// How far the prefade lowers the level over its length.
  void SetGainFall(double db);

  /// Tops up the two seconds that are decoded in advance. Reads the disk.
  void DecodeAhead();

  /// The next `buffer_frames` of interleaved stereo, valid until the next call. Real-time safe.
  /// Should the decoder fall behind, it is silence, and the file goes on from where it was.
  std::span<const double> GetChunk() noexcept;

 private:
  enum class State { kEmpty, kLoaded, kPlaying, kDone };

  const int channel_;
  const int sample_rate_;
  const int buffer_frames_;
  const int prefade_tenths_;
  Logs& logs_;

  std::atomic<State> state_ = State::kEmpty;
  std::atomic<bool> rendering_ = false;
  std::atomic<bool> fade_started_ = false;
  std::atomic<bool> played_ = false;
  ChannelControls controls_;

  std::mutex decoder_mutex_;  // Between the loop and the decoder thread.
  std::unique_ptr<Playback> playback_;
  Resampler resampler_;
  std::vector<double> output_;
  const std::vector<double> silence_;
};

/// The channels, by their numbers.
using MPlayerlist = std::vector<std::unique_ptr<Player>>;

}  // namespace vexo::core

#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "vexocore/engine/audio_stream.h"
#include "vexocore/settings/logs.h"

namespace vexo::core {

/// The audio stream and its playout guard: a stream whose device has stopped calling is replaced,
/// again and again until the device is back. What the callback works on stays as it is. Every
/// method is for any thread but the audio thread.
class GuardedStream {
 public:
  static constexpr std::chrono::seconds kGuardPeriod{6};

  /// `settings` names the devices and the rate for good; other ones take a new engine.
  GuardedStream(const SettingsClass& settings, int frames, Logs& logs,
                AudioStream::Callback callback);
  ~GuardedStream() { Close(); }

  /// A failure is the text for the operator.
  Result<> Start();

  /// How long the guard waits for a restart before it logs that the card does not answer. The
  /// restart goes on, and the guard looks at it again on its next run. A stall is noticed up to two
  /// periods late already, so the entry must not lag much further.
  static constexpr std::chrono::milliseconds kGuardPatience{500};

  /// To be called every `kGuardPeriod`, from one thread. Returns true when it has brought a new
  /// stream on air.
  bool PlayoutGuardTick();

  Result<> RestartAudio();

  /// About how long the card takes to play what it was given: our buffer and the two of the
  /// device behind it. The library's own figure cannot be relied on.
  std::chrono::milliseconds QueuedAudio() const;

  /// How long the card takes to play a buffer once the callback has written it: what the library
  /// reports for the stream that runs, or else our buffer and one of the device behind it.
  std::chrono::microseconds OutputDelay() const { return output_delay_; }

  /// For good: no later restart opens a stream.
  void Close();

  /// False from the loss of a stream until the next one runs.
  bool StreamOk() const { return stream_ok_; }

 private:
  /// A restart that the guard began. It runs on a thread of its own, because a driver that hangs
  /// can hold it up for as long as it hangs.
  struct GuardRestart {
    std::future<Result<>> result;
    std::jthread thread;
  };

  Result<> Open(Occasion occasion);
  void LogGuardRestart(const Result<>& restarted);

  const SettingsClass settings_;
  const int frames_;
  Logs& logs_;
  const AudioStream::Callback callback_;
  std::atomic<bool> heartbeat_ = false;
  std::atomic<bool> stream_ok_ = false;
  std::atomic<bool> guarding_ = false;
  std::atomic<std::chrono::microseconds> output_delay_{};

  std::mutex mutex_;  // Held for a whole start, restart or close.
  std::unique_ptr<AudioStream> stream_;

  // The guard's own; last, so that a restart still under way ends before the rest goes.
  std::string logged_failure_;
  std::optional<GuardRestart> restart_;
};

}  // namespace vexo::core

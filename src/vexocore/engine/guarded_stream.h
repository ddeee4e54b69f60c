#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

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

  /// To be called every `kGuardPeriod`. Returns true when it has brought a new stream on air.
  bool PlayoutGuardTick();

  Result<> RestartAudio();

  /// For good: no later restart opens a stream.
  void Close();

  /// False from the loss of a stream until the next one runs.
  bool StreamOk() const { return stream_ok_; }

 private:
  Result<> Open(Occasion occasion);

  const SettingsClass settings_;
  const int frames_;
  Logs& logs_;
  const AudioStream::Callback callback_;
  std::atomic<bool> heartbeat_ = false;
  std::atomic<bool> stream_ok_ = false;

  std::mutex mutex_;  // Held for a whole start, restart or close.
  bool guarding_ = false;
  std::string logged_failure_;
  std::unique_ptr<AudioStream> stream_;
};

}  // namespace vexo::core

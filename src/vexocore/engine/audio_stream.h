#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "vexocore/engine/devices.h"
#include "vexocore/settings/settings.h"

namespace vexo::core {

/// Whether a stream is opened by the engine's start or by the playout guard; each has its own
/// failure texts.
enum class Occasion { kStart, kRestart };

/// A running duplex stream of interleaved stereo floats on the devices that the settings name. It
/// starts the audio library afresh, so it finds a card that has been plugged in again.
class AudioStream {
 public:
  /// Runs on the audio thread, with denormals flushed. The output arrives silent.
  using Callback = std::function<void(std::span<const float> input, std::span<float> output)>;

  /// Opens and starts the stream. A failure is the text for the operator.
  static Result<std::unique_ptr<AudioStream>> Open(const SettingsClass& settings, int frames,
                                                   Occasion occasion, Callback callback);

  explicit AudioStream(Callback callback) : callback_(std::move(callback)) {}
  ~AudioStream() { Close(); }
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  /// How long the device takes to play what the callback has written, as the library reports it for
  /// this stream; 0 when it knows nothing.
  double OutputLatencySeconds() const;

  /// Returns within seconds even when the device is dead. After a failure the callback may still
  /// run until this object is destroyed.
  Result<> Close();

 private:
  const Callback callback_;
  AudioLibrary library_;  // After the callback, so that it ends first.
  void* stream_ = nullptr;
};

}  // namespace vexo::core

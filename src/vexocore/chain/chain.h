#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

#include "libs/funcs/clock.h"
#include "libs/funcs/lists.h"
#include "platform/result.h"
#include "vexocore/chain/player_port.h"
#include "vexocore/chain/rcv_signal.h"
#include "vexocore/chain/snd_signal.h"
#include "vexocore/settings/logs.h"
#include "vexocore/settings/settings.h"

namespace vexo::core {

/// The audio processor itself, from the sound card's input to its output. It has no device, thread
/// or timer of its own, so it runs the same on air, in a test and in a benchmark.
///
/// `Process` belongs to one thread at a time and never waits. Every other method is for any other
/// thread, and none waits for `Process`: while the stream stalls, commands add up and all take
/// effect with its next block.
class Chain {
  struct Parts;

 public:
  /// The stop fade is this many calls of `FadeOutStep`, 10 ms apart.
  static constexpr int kFadeOutSteps = 40;

  /// The frames of a device buffer: `BufferSize`, rounded up to whole blocks. Fails with
  /// "Wrong samplerate: ..." for a rate that the chain cannot run at.
  static Result<int> FramesToRead(const SettingsClass& settings);

  /// A chain with all of `settings` applied, to `player` too. Fails as `FramesToRead` does.
  static Result<std::unique_ptr<Chain>> Make(const SettingsClass& settings, const Clock& clock,
                                             PlayerPort& player);

  explicit Chain(std::unique_ptr<Parts> parts);  // For `Make`.
  ~Chain();

  /// One device buffer of interleaved stereo. Writes all of `output`, whatever the two lengths.
  void Process(std::span<const float> input, std::span<float> output) noexcept;

  /// How long the sound card takes to play a buffer once `Process` has written it; 0 at first. The
  /// RDS clock time counts it, to end on its minute.
  void SetOutputDelay(std::chrono::microseconds delay);

  /// Carries out a command. A key that it does not know changes nothing.
  void Send(const SndSignal& signal);

  /// Applies a whole settings record, but for the rate and the buffer size. The bypass, the mute
  /// and the test tone stay as they are.
  void setStreamVariables(const SettingsClass& settings);

  /// Every 100 ms: reads and restarts the meters. The first 18 calls also fade the input in.
  RcvSignal meterTick();

  /// Every 400 ms: how hard the presence stage clips, in steps of 0.5 dB.
  int64_t presenceClipTick();

  /// Every 500 ms: adapts the compressors' and the final limiter's automatic release.
  void limiterReleaseTick();

  /// Every second: adapts the levellers' automatic release, and keeps RDS on local time.
  void levelReleaseTick();

  /// Lowers the output by 1 dB, for good.
  void FadeOutStep();

  /// Writes what went wrong in `Process` since the last call to the error log. For one timer.
  void LogFaults(Logs& logs);

  /// The newest lines of the player's peak memory, the oldest first.
  Stringlist SavedValues() const;

 private:
  std::unique_ptr<Parts> parts_;
};

}  // namespace vexo::core

#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "support/manual_clock.h"
#include "support/signal/signal.h"
#include "vexocore/chain/chain.h"

namespace vexo::test {

/// The sample of a channel (0 or 1) at a frame, counted from the start of the run.
using Source = std::function<double(size_t frame, int channel)>;

/// What came out of the chain.
struct Recording {
  Signal left, right;
};

/// A chain without a sound card. Its clock and timers follow the audio: the clock reads the start
/// of each buffer as the chain takes it.
class OfflineChain {
 public:
  /// Runs on `clock`, from where it stands, or else on a clock of its own.
  explicit OfflineChain(const core::SettingsClass& settings, core::PlayerPort* player = nullptr,
                        ManualClock* clock = nullptr);

  /// Sends a key with the values that `signal` holds now.
  void Send(std::string_view key);

  /// Plays `source`, or digital silence, rounded up to whole buffers.
  Recording Run(double seconds, const Source& source = {});

  Source Sine(double hz, double amplitude) const;

  /// What the clock read when the chain took the first buffer.
  std::chrono::system_clock::time_point Start() const { return start_; }

  /// The amplitude of one frequency.
  double Level(const Signal& output, double hz) const;

  core::Chain* operator->() { return chain_.get(); }

  core::SndSignal signal;
  core::RcvSignal meters;  ///< The last report.

 private:
  void MoveClock();
  void RunTimers();

  ManualClock own_clock_;
  ManualClock& clock_;
  std::chrono::system_clock::time_point start_;
  core::PlayerPort no_player_;
  std::unique_ptr<core::Chain> chain_;
  double srate_;
  size_t buffer_frames_;
  size_t frames_ = 0, ticks_ = 0;
};

}  // namespace vexo::test

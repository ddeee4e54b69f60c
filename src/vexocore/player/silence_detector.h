#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace vexo::core {

/// Decides, ten times a second, whether the programme or the backup player is on air, and runs the
/// cross-fade between them. `Tick` and `Resume` are for one thread; all else is for any, and is
/// real-time safe.
class SilenceDetector {
 public:
  /// Switching it off during a take-over brings the programme back.
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  /// How long the input must be silent.
  void SetTime(int64_t tenths) { wait_ticks_ = tenths; }

  /// The level below which the input is silent. The sign is ignored.
  void SetThreshold(double db);

  /// Reports the largest magnitude in a block of the input.
  void NotePeak(double peak) noexcept;

  /// One step. Without `has_tracks` it never takes over. Returns whether the input counts as
  /// silent, or nothing while there is no reason to watch.
  std::optional<bool> Tick(bool has_tracks);

  /// Puts the player on air at once, as it was before an engine restart.
  void Resume();

  bool Enabled() const { return enabled_; }

  /// From the take-over until the player has faded out again.
  bool PlayersRun() const { return players_run_; }

  double InputGain() const noexcept { return input_gain_; }
  double PlayerGain() const noexcept { return player_gain_; }

 private:
  double MeasureLevel();
  void FadeToPlayer();
  void FadeToProgramme();

  std::atomic<bool> enabled_ = false;
  std::atomic<int64_t> wait_ticks_ = 0;
  std::atomic<double> threshold_ = 0;
  std::atomic<double> peak_ = 0;
  std::atomic<double> input_gain_ = 1;
  std::atomic<double> player_gain_ = 0;
  std::atomic<bool> players_run_ = false;

  std::array<double, 10> squared_peaks_ = {};
  size_t next_peak_ = 0;
  int64_t silent_ticks_ = 0;
  bool fading_in_ = false;  // The wait is over, whatever it is set to from now on.
};

}  // namespace vexo::core

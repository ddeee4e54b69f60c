#pragma once

#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "vexocore/dsp/filters.h"
#include "vexocore/dsp/half_wave_scan.h"
#include "vexocore/dsp/look_ahead.h"
#include "vexocore/dsp/ratio_table.h"

// Look-ahead peak limiters that scale whole half-waves. Each works in place on blocks of `frames`
// frames, scans once in `pass_blocks` blocks and delays by twice that many. `GetClamping` gives the
// smallest factor applied since it was last called, 1 if none.
namespace vexo::core {

/// The clamp of one band.
class LineClamp {
 public:
  LineClamp(int frames, int pass_blocks, double threshold);

  /// Above 1, a half-wave loses only 1/ratio of its overshoot; 10 at most. Makes a table: not for
  /// the audio thread.
  void SetRatio(double ratio);

  void SetThreshold(double threshold) noexcept { threshold_ = threshold; }

  /// From now on it only delays.
  void Off() noexcept { skip_ = true; }

  void Process(std::span<Stereo> block) noexcept;
  double GetClamping() noexcept { return meter_.Take(); }

 private:
  double threshold_;
  bool skip_ = false;
  std::optional<RatioTable> curve_;
  LookAhead<Stereo> line_;
  HalfWaveScan<Stereo> scan_;
  ClampMeter meter_;
};

/// The clamp of the whole programme, split at 200 Hz. The bass is held 3 dB below the threshold;
/// the rest gives way to the peaks of the sum. Its output may be 1 dB above the threshold.
class WideClamp {
 public:
  WideClamp(int frames, int pass_blocks, double srate, double threshold);

  /// While off it passes the input at once, and its delay line stands still.
  void SetActive(bool on) noexcept { active_ = on; }
  bool Active() const noexcept { return active_; }

  /// The drive; a quarter of a positive one is taken back at the output.
  void SetGain(double drive_db) noexcept;

  void InitAll(bool on, double drive_db) noexcept {
    SetActive(on);
    SetGain(drive_db);
  }

  void Process(std::span<Stereo> block) noexcept;
  double GetClamping() noexcept { return meter_.Take(); }

 private:
  void Scan() noexcept;

  double threshold_;
  double gain_ = 1, reduce_gain_ = 1;
  bool active_ = true;
  Filter18 lpf_, hpf_;
  std::vector<Stereo> high_block_;
  LookAhead<Stereo> low_, high_;
  HalfWaveScan<Stereo> low_scan_, high_scan_;
  ClampMeter meter_;
};

/// The clamp of mono FM: holds only what lies above 2 kHz, which pre-emphasis has lifted.
class MonoClamp {
 public:
  MonoClamp(int frames, int pass_blocks, double srate, double threshold_db);

  /// While off it passes the input at once, and its delay line stands still.
  void SetActive(bool on) noexcept { active_ = on; }
  bool Active() const noexcept { return active_; }

  /// Moves the threshold by `db` from the constructor's.
  void SetLevel(double db) noexcept;

  void Process(std::span<double> block) noexcept;

  /// Shows half of the reduction, in decibels.
  double GetClamping() noexcept { return std::sqrt(meter_.Take()); }

 private:
  double base_threshold_, threshold_;
  bool active_ = true;
  Filter18 lpf_, hpf_;
  std::vector<double> high_block_;
  LookAhead<double> low_, high_;
  HalfWaveScan<double> scan_;
  ClampMeter meter_;
};

}  // namespace vexo::core

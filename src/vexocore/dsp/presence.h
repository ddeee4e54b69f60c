#pragma once

#include "vexocore/dsp/elliptic.h"
#include "vexocore/dsp/filters.h"
#include "vexocore/dsp/levels.h"
#include "vexocore/dsp/ratio_table.h"

namespace vexo::core {

/// The presence enhancer: lifts the treble, limits and clips what it lifted, and ends at 16 kHz.
/// No delay. Every setter is quick enough for the audio thread.
class Presence {
 public:
  /// Starts active, split at 6 kHz and without any lift.
  Presence(double srate, double threshold_db);

  /// The treble is limited 6 dB and clipped 5 dB below `threshold_db`.
  void SetThreshold(double threshold_db) noexcept;
  void SetFreq(double frequency) noexcept;
  void SetGain(double gain_db) noexcept { high_end_.SetGain(gain_db); }
  void SetActive(bool on) noexcept { active_ = on; }
  bool Active() const noexcept { return active_; }

  Stereo Process(Stereo x) noexcept {
    if (!active_) return x;
    const Stereo low = low_end_.Process(x);
    const Stereo high = high_end_.Process(x);
    if (const double peak = Max2(high); peak > limit_threshold_) {
      const double needed = limit_threshold_ / peak;
      if (needed < level_) level_ = calcAttack(curve_.Get(needed), level_, attack_);
    }
    lowest_level_ = std::min(lowest_level_, level_);
    return out_filter_.Process(ClipOvershoot(high * level_, clip_, clip_threshold_) + low);
  }

  /// Lets the limiter recover; once after each block.
  void Release() noexcept;

  /// The deepest limiting times the deepest clipping since the last call: 0.3 to 1.
  double GetClip() noexcept;

 private:
  bool active_ = true;
  Filter6 low_end_, high_end_;
  EllipticBase out_filter_;
  RatioTable curve_{2};
  double attack_;
  double limit_threshold_ = 1, clip_threshold_ = 1;
  double level_ = 1;
  double lowest_level_ = 1, clip_ = 1;
};

}  // namespace vexo::core

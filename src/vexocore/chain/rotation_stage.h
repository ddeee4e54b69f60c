#pragma once

#include <cstdint>

#include "vexocore/chain/framing.h"
#include "vexocore/chain/readings.h"
#include "vexocore/chain/tuning.h"
#include "vexocore/dsp/filters.h"
#include "vexocore/dsp/rotator.h"

namespace vexo::core {

/// Watches how lopsided the waveform is, and turns the phase rotator on for voices that would
/// drive the final limiter with one half-wave only. Also makes up the level of the band mix. Works
/// in place; no delay.
class RotationStage {
 public:
  RotationStage(double srate, Readings& readings);

  void Process(const Tuning& tuning, Block block) noexcept;

 private:
  /// The highest and the lowest sample of a stretch.
  struct Swing {
    void Note(Stereo x) noexcept {
      highest = Max(highest, x);
      lowest = Min(lowest, x);
    }
    double Positive() const noexcept { return std::max(highest.Larger(), 0.01); }
    double Negative() const noexcept { return std::max(-lowest.Smaller(), 0.01); }
    double Ratio() const noexcept;

    Stereo highest, lowest;
  };

  void Analyse(ConstBlock block) noexcept;
  void DecideRotation(const RotationTuning& tuning) noexcept;
  void FollowSymmetry() noexcept;

  Readings& readings_;

  Filter18 wide_high_pass_, wide_low_pass_;
  Swing wide_;
  Divider symmetry_step_{kTime250MS + 1};
  double symmetry_ = 0;

  FP speech_low_pass_, speech_high_pass_;
  Swing speech_;
  int64_t decision_ticks_ = 0;
  bool wanted_ = false, was_rotating_ = false;
  Rotator rotator_;
};

}  // namespace vexo::core

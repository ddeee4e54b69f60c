#pragma once

#include <vector>

#include "libs/zorb/rds.h"
#include "vexocore/chain/framing.h"
#include "vexocore/chain/oscillator.h"
#include "vexocore/chain/readings.h"
#include "vexocore/chain/tuning.h"
#include "vexocore/dsp/clamps.h"
#include "vexocore/dsp/elliptic.h"
#include "vexocore/dsp/filters.h"
#include "vexocore/dsp/mod_fm.h"

namespace vexo::core {

/// Makes the FM baseband, the same on both channels: the stereo multiplex with pilot and RDS, or
/// mono. Works in place. The peak control delays the multiplex by one block, and mono by 8.
class FmEncoder {
 public:
  FmEncoder(const Framing& framing, zorb::RDS& rds, Readings& readings);

  /// `high_pass_hz` is the output high-pass's corner, which the composite clipper follows.
  void Retune(const FmTuning& tuning, double high_pass_hz) noexcept;

  /// Before each block, whichever encoder gets it, so that the queued RDS groups stay fresh.
  /// `on_air` is when the block's first frame leaves the sound card.
  void RunRds(const Tuning& tuning, Moment on_air) noexcept;

  void Process(const Tuning& tuning, Block block) noexcept;

 private:
  void EncodeMultiplex(const FmTuning& tuning, Block block) noexcept;
  void EncodeMono(Block block) noexcept;

  zorb::RDS& rds_;
  Readings& readings_;
  Receipt pre_emphasis_receipt_, rds_receipt_;
  Moment::duration block_duration_;

  Preemp pre_emphasis_;
  EllipticBase low_pass_;
  MonoClamp mono_clamp_;
  Oscillator pilot_;
  ModFm composite_clipper_;
  NotchFilter pilot_notch_;
  std::vector<double> baseband_, rds_signal_, pilot_and_rds_;
};

}  // namespace vexo::core

#pragma once

#include <span>
#include <vector>

#include "vexocore/chain/final_limiter.h"
#include "vexocore/chain/input_stage.h"
#include "vexocore/chain/multiband.h"
#include "vexocore/chain/output_stage.h"
#include "vexocore/chain/rotation_stage.h"
#include "vexocore/chain/tone_control.h"

namespace vexo::core {

/// The stages in their order. All of it belongs to the audio thread.
class SignalPath {
 public:
  SignalPath(const Framing& framing, zorb::RDS& rds, Readings& readings);

  /// Before the first block, and between two blocks whenever the tuning has changed.
  void Retune(const Tuning& tuning) noexcept;

  /// One block, from `dry` to the interleaved `output`, whose first frame is heard `on_air`.
  void Process(const Tuning& tuning, ConstBlock dry, std::span<float> output,
               Moment on_air) noexcept;

 private:
  std::vector<Stereo> block_;
  ToneControl tone_;
  InputStage input_;
  Multiband bands_;
  RotationStage rotation_;
  FinalLimiter limiter_;
  OutputStage output_;
};

}  // namespace vexo::core

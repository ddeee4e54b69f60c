#pragma once

#include <span>

#include "vexocore/chain/am_encoder.h"
#include "vexocore/chain/fm_encoder.h"
#include "vexocore/chain/test_tone.h"

namespace vexo::core {

/// From the finished programme to the sound card's samples: the bypass, the encoder of the mode,
/// the volume and the output high-pass. Nothing here clips; an overload is only reported.
class OutputStage {
 public:
  OutputStage(const Framing& framing, zorb::RDS& rds, Readings& readings);

  void Retune(const Tuning& tuning) noexcept;

  /// Works on `block`, and writes the result to the interleaved `output`, heard from `on_air` on.
  void Process(const Tuning& tuning, ConstBlock dry, Block block, std::span<float> output,
               Moment on_air) noexcept;

 private:
  void FadeBypass(bool bypass, ConstBlock dry, Block block) noexcept;
  void Encode(const Tuning& tuning, Block block, Moment on_air) noexcept;
  void EncodeLine(const Tuning& tuning, Block block) noexcept;
  void Deliver(const Tuning& tuning, ConstBlock block, std::span<float> output) noexcept;

  Readings& readings_;
  double vu_attack_;
  double dry_share_ = 0;
  TestTone test_tone_;
  EllipticBase line_low_pass_;
  FmEncoder fm_;
  AmEncoder am_;
  Filter18 high_pass_;
  bool overload_ = false;
  Divider overload_period_{kTime100MS + 1};
};

}  // namespace vexo::core

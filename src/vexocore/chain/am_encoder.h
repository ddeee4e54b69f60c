#pragma once

#include "vexocore/chain/framing.h"
#include "vexocore/chain/readings.h"
#include "vexocore/chain/tuning.h"
#include "vexocore/dsp/am_clip.h"
#include "vexocore/dsp/am_comp_clamp.h"
#include "vexocore/dsp/filters.h"

namespace vexo::core {

/// Fits the programme to an AM channel. Works in place; the clipper delays by 8 blocks and the
/// compressor by 40, each while it is on.
class AmEncoder {
 public:
  AmEncoder(const Framing& framing, Readings& readings);

  void Retune(const AmTuning& tuning) noexcept;
  void Process(const Tuning& tuning, Block block) noexcept;

 private:
  Readings& readings_;
  Preemp pre_emphasis_;
  AmClip clipper_;
  AmCompClamp compressor_;
  Divider clipper_reading_{kTime100MS};
};

}  // namespace vexo::core

#pragma once

#include "vexocore/chain/framing.h"
#include "vexocore/chain/tuning.h"
#include "vexocore/dsp/equalizer.h"
#include "vexocore/dsp/filters.h"

namespace vexo::core {

/// The two shelves and the five-band equaliser, which work either ahead of the bands or after them.
class ToneControl {
 public:
  explicit ToneControl(double srate) noexcept;

  void Retune(const Tuning& tuning) noexcept;
  void Process(Block block) noexcept;

 private:
  FilterShelf low_shelf_, high_shelf_;
  PerBand<Equalizer> equalizer_;
};

}  // namespace vexo::core

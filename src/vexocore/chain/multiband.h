#pragma once

#include <vector>

#include "vexocore/chain/band.h"
#include "vexocore/chain/gate.h"
#include "vexocore/chain/leveler.h"
#include "vexocore/chain/oscillator.h"
#include "vexocore/dsp/sub_gen.h"

namespace vexo::core {

/// The heart of the processor: splits the programme into five bands, levels and compresses each,
/// adds sub-bass to the lowest and mixes them again. Works in place and delays by 40 blocks.
class Multiband {
 public:
  Multiband(const Framing& framing, Readings& readings);

  void Retune(const Tuning& tuning) noexcept;
  void Process(const Tuning& tuning, Block block) noexcept;

  // For the stages that follow.
  double ExpanderGain() const noexcept { return expander_.Gain(); }
  bool SlowRelease() const noexcept { return gate_.SlowRelease(); }

 private:
  void AddSubBass(const Tuning& tuning, Block bass) noexcept;
  double LevelledPeak(const Tuning& tuning) const noexcept;
  void Mix(const Tuning& tuning, Block block) const noexcept;

  Readings& readings_;
  std::vector<Band> bands_;
  Leveler leveler_;
  Expander expander_;
  Gate gate_;

  SubGen sub_bass_;
  Oscillator oscillator_500_, oscillator_450_;
  std::vector<double> carrier_500_, carrier_450_;
};

}  // namespace vexo::core

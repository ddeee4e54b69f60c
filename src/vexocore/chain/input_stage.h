#pragma once

#include "vexocore/chain/balance_control.h"
#include "vexocore/chain/framing.h"
#include "vexocore/chain/readings.h"
#include "vexocore/chain/tone_control.h"
#include "vexocore/chain/tuning.h"
#include "vexocore/dsp/elliptic.h"
#include "vexocore/dsp/presence.h"
#include "vexocore/dsp/stereo_plus.h"

namespace vexo::core {

/// Prepares the programme for the bands: high-pass, balance, widener, presence, tone, drive and the
/// fold to mono. In bypass only the first and the last of them work. No delay.
class InputStage {
 public:
  InputStage(double srate, ToneControl& tone, Readings& readings);

  void Retune(const Tuning& tuning) noexcept;
  void Process(const Tuning& tuning, ConstBlock dry, Block block) noexcept;

 private:
  void Enhance(const Tuning& tuning, Block block) noexcept;
  void Ride(const Tuning& tuning) noexcept;

  ToneControl& tone_;
  Readings& readings_;
  EllipticBase high_pass_;
  BalanceControl balance_;
  StereoPlus widener_;
  Presence presence_;
  Divider presence_reading_{2 * kTime200MS};
};

}  // namespace vexo::core

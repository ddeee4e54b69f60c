#pragma once

#include "vexocore/chain/framing.h"
#include "vexocore/chain/leveler.h"
#include "vexocore/chain/readings.h"
#include "vexocore/chain/tuning.h"
#include "vexocore/dsp/chan_process.h"

namespace vexo::core {

/// One of the five bands: its processor, with the noise mute and the compressor release that move
/// that processor's gains between blocks. Delays by 40 blocks.
class Band {
 public:
  Band(int index, const Framing& framing, BandReadings& readings);

  void Retune(const Tuning& tuning) noexcept;

  /// Takes the band out of the programme and processes it into `Output`.
  void Process(const Tuning& tuning, ConstBlock programme, double leveler_gain) noexcept;

  /// Until the next block the output is the caller's to change.
  Block Output() const noexcept { return output_; }

  /// The last block ahead of the compressor.
  ConstBlock Levelled() const noexcept { return processor_.BufOut(); }

  BandLevel Level() const noexcept;

 private:
  void RideMute(const MuteTuning& tuning) noexcept;
  void ReleaseCompressor(const LimiterRelease& release) noexcept;
  void Report() noexcept;

  int index_;
  BandReadings& readings_;
  ChanProcess processor_;
  Block output_;
  Receipt curve_, slow_share_, mute_closed_;
  Divider level_period_{kTime200MS + 1};
  double peak_sum_ = 0;
};

}  // namespace vexo::core

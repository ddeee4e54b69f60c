#pragma once

#include <cstdint>

#include "vexocore/chain/gate.h"
#include "vexocore/chain/tuning.h"

namespace vexo::core {

/// What a band measured in one block.
struct BandLevel {
  double mean = 0;  ///< Half its mean magnitude, ahead of the leveller.
  double peak = 0;  ///< After the leveller.
  bool sudden_rise = false;
};

/// The automatic gain control: rides one gain for each band, and keeps neighbours close to each
/// other so that the spectrum keeps its shape.
class Leveler {
 public:
  explicit Leveler(double srate) noexcept;

  /// Once per block.
  void Ride(const LevelerTuning& tuning, const PerBand<BandLevel>& levels,
            const Gate& gate) noexcept;

  /// At most 1.
  const PerBand<double>& Gains() const noexcept { return gains_; }

 private:
  /// The state of one band. The bass has only its attack.
  struct Rider {
    double rise_attack = 0;  // After a sudden rise; 0 jumps.
    bool holding = false;
    int64_t held_blocks = 0;

    // How far its peaks alone would take it down, to compare it with the other bands.
    double need_attack = 0;
    double need = 0, deepest_need = 1;
    bool relaxed = false;
  };

  void CompareBands(const PerBand<BandLevel>& levels) noexcept;
  void Hold(Rider& rider, bool again, int64_t hold_blocks) noexcept;
  double Attack(const LevelerTuning& tuning, int band) const noexcept;
  double Release(const LevelerTuning& tuning, int band, const Gate& gate) const noexcept;
  void PullNeighbour(int band, int neighbour, double lock) noexcept;

  PerBand<double> gains_ = {1, 1, 1, 1, 1};
  PerBand<Rider> riders_;
  double bass_attack_;
};

/// Gives back some of the dynamics that the levellers take: lowers the whole programme when their
/// reduction eases after a loud passage.
class Expander {
 public:
  /// Once per block. The gain stays between `floor` and 1.
  void Ride(const PerBand<double>& leveler_gains, double floor) noexcept;

  double Gain() const noexcept { return gain_; }

 private:
  Divider step_{11};
  double remembered_ = 1;  // The inverse of the deepest recent gain, less 5 dB.
  double gain_ = 1;
};

}  // namespace vexo::core

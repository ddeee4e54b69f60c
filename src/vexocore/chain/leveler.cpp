#include "vexocore/chain/leveler.h"

#include <algorithm>
#include <cmath>

#include "vexocore/dsp/levels.h"

namespace vexo::core {
namespace {

constexpr int kBass = 0;
constexpr int kFirstHighBand = 3;

constexpr double kThreshold = 0.60206;
constexpr PerBand<double> kHeadroom = {DbToGain(6), DbToGain(1), 1, 1, 1};

// Above the bass, a gain is held when its target lies 4 dB below it and falls only from 6 dB on.
constexpr double kHoldMargin = DbToGain(-4);
constexpr double kAttackMargin = DbToGain(-6);

// What a gain creeps up by in each block while it is kept from releasing.
constexpr double kCreepOpen = 1.139615e-6;
constexpr double kCreepSoftOpen = 5 * kCreepOpen;
constexpr double kCreepSoftOpen2 = 12 * kCreepOpen;
constexpr double kCreepHolding = 60 * kCreepOpen;

}  // namespace

Leveler::Leveler(double srate) noexcept : bass_attack_(levTimeToAttack(38, 0)) {
  constexpr PerBand<double> kNeedAttackTimes = {0, 1.978, 1.978, 1.186, 0.396};
  for (int band = kBass + 1; band < kBands; ++band) {
    riders_[band].need_attack = convertTimeToAttack(srate, kNeedAttackTimes[band]);
    if (band >= kFirstHighBand) riders_[band].rise_attack = levTimeToAttack(20, 0);
  }
}

void Leveler::Ride(const LevelerTuning& tuning, const PerBand<BandLevel>& levels,
                   const Gate& gate) noexcept {
  CompareBands(levels);
  for (int band = 0; band < kBands; ++band) {
    Rider& rider = riders_[band];
    double& gain = gains_[band];
    const double target = std::min(1.0, kHeadroom[band] * kThreshold / levels[band].mean);
    if (band != kBass) Hold(rider, target < kHoldMargin * gain, tuning.hold_blocks);

    if (target < (band == kBass ? 1 : kAttackMargin) * gain) {
      const double attack = levels[band].sudden_rise ? rider.rise_attack : Attack(tuning, band);
      gain = calcAttack(target, gain, attack);
    } else {
      gain = std::min(Release(tuning, band, gate), 1.0);
    }

    if (band > 0) PullNeighbour(band, band - 1, tuning.locks[band - 1]);
    if (band < kBands - 1) PullNeighbour(band, band + 1, tuning.locks[band]);
  }
}

// A band releases at its ease unless it is needed 6 dB further down than all the others.
void Leveler::CompareBands(const PerBand<BandLevel>& levels) noexcept {
  for (int band = kBass + 1; band < kBands; ++band) {
    Rider& rider = riders_[band];
    const double need = std::min(1.0, kThreshold / levels[band].peak);
    rider.need = calcAttack(need, rider.need, rider.need_attack);
    rider.deepest_need = std::min(rider.deepest_need * DbToGain(0.0017776), rider.need);
  }
  for (int band = kBass + 1; band < kBands; ++band) {
    double others = 1;
    for (int other = kBass + 1; other < kBands; ++other) {
      if (other != band) others = std::min(others, riders_[other].deepest_need);
    }
    riders_[band].relaxed = others < DbToGain(6) * riders_[band].deepest_need;
  }
}

void Leveler::Hold(Rider& rider, bool again, int64_t hold_blocks) noexcept {
  if (again) rider.held_blocks = 0;
  rider.holding = again || (rider.holding && ++rider.held_blocks <= hold_blocks);
}

double Leveler::Attack(const LevelerTuning& tuning, int band) const noexcept {
  if (band == kBass) return bass_attack_;
  return band < kFirstHighBand ? tuning.mid_attack : tuning.high_attack;
}

double Leveler::Release(const LevelerTuning& tuning, int band, const Gate& gate) const noexcept {
  const double gain = gains_[band];
  if (riders_[band].holding) return gain + kCreepHolding;
  if (gate.GetState() == Gate::State::kOpen) return gain + kCreepOpen;
  if (gate.GetState() == Gate::State::kSoftOpen) return gain + kCreepSoftOpen;
  if (gate.GetState() == Gate::State::kSoftOpen2) return gain + kCreepSoftOpen2;
  if (gate.SlowRelease()) return gain * tuning.slow_release;
  const LevelerTuning::Release& release = tuning.release[band];
  return gain * (riders_[band].relaxed ? release.relaxed : release.normal);
}

void Leveler::PullNeighbour(int band, int neighbour, double lock) noexcept {
  const double ceiling = lock * gains_[band];
  if (ceiling < DbToGain(-2)) gains_[neighbour] = std::min(gains_[neighbour], ceiling);
}

void Expander::Ride(const PerBand<double>& leveler_gains, double floor) noexcept {
  if (!step_.Tick()) return;

  double deepest = 1;
  for (int band = 0; band < kBands; ++band) {
    const double gain = leveler_gains[band];
    deepest = std::min(deepest, band < 2 ? (1 + gain) / 2 : gain);  // The low bands count half.
  }
  if (deepest <= 0) deepest = 1e-6;

  const double present = 0.56234 / deepest;
  remembered_ = present < remembered_ ? std::max(remembered_ * DbToGain(-0.002222), 1.0) : present;
  gain_ = MinMax(floor, 1, std::sqrt(1 / (remembered_ * deepest)));
}

}  // namespace vexo::core

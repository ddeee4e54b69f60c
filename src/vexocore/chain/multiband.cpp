#include "vexocore/chain/multiband.h"

namespace vexo::core {
namespace {

// The crossovers turn neighbouring bands against each other, so every other one is inverted.
constexpr PerBand<double> kMixGains = {DbToGain(-2.5), -1, 1, -1, 1};

/// The sum of the bands' frames `i`, each with its weight.
Stereo Sum(const PerBand<ConstBlock>& bands, const PerBand<double>& weights, size_t i) noexcept {
  return bands[0][i] * weights[0] + bands[1][i] * weights[1] + bands[2][i] * weights[2] +
         bands[3][i] * weights[3] + bands[4][i] * weights[4];
}

}  // namespace

Multiband::Multiband(const Framing& framing, Readings& readings)
    : readings_(readings),
      leveler_(framing.srate),
      sub_bass_(framing.srate),
      oscillator_500_(framing.srate, 500),
      oscillator_450_(framing.srate, 450),
      carrier_500_(framing.frames),
      carrier_450_(framing.frames) {
  bands_.reserve(kBands);
  for (int band = 0; band < kBands; ++band)
    bands_.emplace_back(band, framing, readings.bands[band]);
}

void Multiband::Retune(const Tuning& tuning) noexcept {
  for (Band& band : bands_) band.Retune(tuning);
  gate_.Retune(tuning.gate);
  sub_bass_.SetLevel(tuning.sub_bass.reluctance);
  sub_bass_.SetMinLevel(tuning.sub_bass.min_gain);
  sub_bass_.SetMaxLevel(tuning.sub_bass.max_gain);
}

void Multiband::Process(const Tuning& tuning, Block block) noexcept {
  expander_.Ride(leveler_.Gains(), tuning.leveler.expander_floor);

  PerBand<BandLevel> levels;
  for (int band = 0; band < kBands; ++band) {
    bands_[band].Process(tuning, block, leveler_.Gains()[band]);
    levels[band] = bands_[band].Level();
  }
  AddSubBass(tuning, bands_.front().Output());

  gate_.Process(tuning.gate, LevelledPeak(tuning));
  leveler_.Ride(tuning.leveler, levels, gate_);
  Mix(tuning, block);

  readings_.expander.Set(expander_.Gain());
  readings_.gate.Set(gate_.Lamp());
  readings_.sub_bass.Set(sub_bass_.GetControl());
}

void Multiband::AddSubBass(const Tuning& tuning, Block bass) noexcept {
  const bool mono_am = tuning.encoder == Encoder::kAm && tuning.am.mono;
  if (!tuning.sub_bass.on || tuning.bypass || mono_am) {
    oscillator_500_.Skip(bass.size());
    oscillator_450_.Skip(bass.size());
    return;
  }
  oscillator_500_.Fill(carrier_500_);
  oscillator_450_.Fill(carrier_450_);
  sub_bass_.Process(carrier_500_, carrier_450_, bass);
}

double Multiband::LevelledPeak(const Tuning& tuning) const noexcept {
  PerBand<ConstBlock> levelled;
  for (int band = 0; band < kBands; ++band) levelled[band] = bands_[band].Levelled();
  const PerBand<double> weights = {1, -1, 1, -1, tuning.DropsTopBand() ? 0.0 : 1.0};

  Stereo peak;
  for (size_t i = 0; i < levelled[0].size(); ++i) peak = Max(peak, Abs(Sum(levelled, weights, i)));
  return peak.Larger() * (tuning.DropsTopBand() ? DbToGain(6) : DbToGain(10));
}

void Multiband::Mix(const Tuning& tuning, Block block) const noexcept {
  PerBand<ConstBlock> outputs;
  PerBand<double> weights;
  for (int band = 0; band < kBands; ++band) {
    outputs[band] = bands_[band].Output();
    weights[band] = kMixGains[band] * tuning.bands[band].volume;
  }
  if (tuning.DropsTopBand()) weights.back() = 0;

  for (size_t i = 0; i < block.size(); ++i) block[i] = Sum(outputs, weights, i);
}

}  // namespace vexo::core

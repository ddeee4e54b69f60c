#include "vexocore/chain/band.h"

#include <algorithm>

#include "vexocore/chain/limiter_release.h"

namespace vexo::core {
namespace {

/// One edge of a band; 0 Hz is none.
struct Edge {
  double hz = 0, q = 0;
};

/// What sets the bands apart.
struct Voicing {
  Edge lower, upper;
  double filter_gain;
  double attenuation;
  double threshold;
  double clamp_ratio;  // 0: the clamp only delays.
  double correction_time;
};

constexpr double kBassThreshold = 0.30103 * DbToGain(2.5);
constexpr double kThreshold = 0.30103 * DbToGain(1);

constexpr PerBand<Voicing> kVoicings = {{
    {{}, {100, 0.845}, 1, DbToGain(-5), kBassThreshold, 0, 5},
    {{100, 0.707}, {370, 0.7}, 1.02, 1, kThreshold, 2, 7},
    {{370, 0.707}, {1369, 0.707}, 1.02, 1, kThreshold, 2, 7},
    {{1369, 0.72}, {5065, 0.76}, 1, 1, kThreshold, 3, 7},
    {{5065, 0.84}, {}, 1, 1, kThreshold, 3, 10},
}};

std::optional<Filter18> FilterAt(Edge edge, FilterType type, double srate) {
  if (edge.hz == 0) return std::nullopt;
  return Filter18(type, srate, edge.hz, edge.q);
}

ChanProcess MakeProcessor(const Voicing& voicing, const Framing& framing) {
  const BandFilter filter = {FilterAt(voicing.lower, FilterType::HPF, framing.srate),
                             voicing.filter_gain,
                             FilterAt(voicing.upper, FilterType::LPF, framing.srate)};
  ChanProcess processor(filter, framing.frames, framing.srate, voicing.threshold);
  processor.BandAtt = voicing.attenuation;
  processor.LevCorrAttack = levTimeToAttack(voicing.correction_time, 0);
  if (voicing.clamp_ratio == 0) {
    processor.LevClamp.Off();
  } else {
    processor.LevClamp.SetRatio(voicing.clamp_ratio);
  }
  return processor;
}

double NextMuteGain(double gain, double peak, const MuteTuning& tuning) noexcept {
  if (peak > tuning.threshold && gain < 1) return Released(gain, DbToGain(5));
  if (peak < tuning.threshold && gain > tuning.floor) {
    return std::max(gain * DbToGain(-2.5), tuning.floor);
  }
  return gain;
}

}  // namespace

Band::Band(int index, const Framing& framing, BandReadings& readings)
    : index_(index), readings_(readings), processor_(MakeProcessor(kVoicings[index], framing)) {}

void Band::Retune(const Tuning& tuning) noexcept {
  const BandTuning& band = tuning.bands[index_];
  processor_.DisableCompressor(tuning.compressors_off);
  processor_.ActivateClipper(band.clipper_on);
  processor_.MuteActive = tuning.mute.on;
  processor_.DensityBase = band.density;
  processor_.LimDrive = band.drive;
  processor_.ComprAttack = band.attack;

  // All tables have one size, so the copy allocates nothing.
  if (curve_.Accept(band.curve)) processor_.Ratiotable = *band.curve.value;
  if (mute_closed_.Accept(tuning.mute.close)) processor_.MuteLim = Stereo(tuning.mute.floor);
  if (slow_share_.Accept(band.slow_share)) {
    processor_.ComprRS = 1 - (1 - processor_.ComprLevel) * band.slow_share.value;
  }
}

void Band::Process(const Tuning& tuning, ConstBlock programme, double leveler_gain) noexcept {
  processor_.LevLevel = leveler_gain;
  output_ = processor_.Process(programme);

  RideMute(tuning.mute);
  ReleaseCompressor(tuning.bands[index_].release);
  processor_.RiseLevel *= DbToGain(-0.0026664);
  Report();
}

BandLevel Band::Level() const noexcept {
  return {processor_.MaxLev / (2 * output_.size()), processor_.Blevmax, processor_.RiseSwitch};
}

void Band::RideMute(const MuteTuning& tuning) noexcept {
  const Stereo gain = processor_.MuteLim, peak = processor_.MaxMute;
  processor_.MuteLim = {NextMuteGain(gain.Left(), peak.Left(), tuning),
                        NextMuteGain(gain.Right(), peak.Right(), tuning)};
}

void Band::ReleaseCompressor(const LimiterRelease& release) noexcept {
  double& gain = processor_.ComprLevel;
  if (gain >= 1) return;
  CountHold(processor_.ComprDelayCount);
  gain =
      Released(gain, ReleaseFactor(release, processor_.ComprDelayCount, gain, processor_.ComprRS));
}

void Band::Report() noexcept {
  readings_.leveler.Note(processor_.LevLevel);
  readings_.mute.Note(processor_.MuteLim.Smaller());
  readings_.compressor.Note(processor_.ComprLevel);
  readings_.clipper.Note(std::exchange(processor_.Clip, 1));

  readings_.block_peaks.Push(std::clamp(processor_.Blimmax / 2, 0.01, 1.0));
  peak_sum_ += processor_.Blevmax;
  if (level_period_.Tick()) {
    readings_.mean_levels.Push(std::max(std::exchange(peak_sum_, 0) / kTime200MS, 0.0001));
  }
}

}  // namespace vexo::core

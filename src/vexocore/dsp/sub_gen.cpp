#include "vexocore/dsp/sub_gen.h"

#include "vexocore/dsp/levels.h"

namespace vexo::core {
namespace {

constexpr int kEvaluationBlocks = 151;  // 200 ms.
constexpr double kFloor = 0.01;         // Keeps the ratios of levels finite.
constexpr double kGainRelease = 0.0075;

double Hold(double level, double peak, double decay) { return peak > level ? peak : level * decay; }

Stereo Peaks(Stereo peaks, std::span<const Stereo> block) {
  for (const Stereo x : block) peaks = Max(peaks, Abs(x));
  return peaks;
}

void Modulate(std::span<Stereo> block, std::span<const double> carrier, EllipticBase& sideband) {
  for (size_t i = 0; i < block.size(); ++i) block[i] *= carrier[i];
  sideband.Process(block);
}

}  // namespace

SubGen::SubGen(double srate)
    : below_70_(TIIRPassTypes::LPF, 10, srate, 70),
      below_100_(TIIRPassTypes::LPF, 10, srate, 100),
      source_band_(TIIRPassTypes::BPF, 10, srate, 95, 30),
      lower_sideband_(TIIRPassTypes::LPF, 10, srate, 500, 0, 6),
      shifted_band_(TIIRPassTypes::LPF, 4, srate, 70, 0, 12),
      reverb_(srate, 0.85),
      attack_(convertTimeToAttack(srate, 30)),
      programme_decay_(1 / calcLevRelease(4000)),
      generated_decay_(1 / calcLevRelease(400)) {}

void SubGen::Process(std::span<const double> gen500, std::span<const double> gen450,
                     std::span<Stereo> block) noexcept {
  Stereo all, deep_bass, bass, generated;
  std::array<Stereo, 64> scratch;
  for (size_t first = 0; first < block.size(); first += scratch.size()) {
    const auto part = block.subspan(first, std::min(scratch.size(), block.size() - first));
    const auto work = std::span(scratch).first(part.size());
    const auto filtered = [&](EllipticBase& filter) {
      std::ranges::copy(part, work.begin());
      filter.Process(work);
      return work;
    };
    all = Peaks(all, part);
    deep_bass = Peaks(deep_bass, filtered(below_70_));
    bass = Peaks(bass, filtered(below_100_));

    // f becomes 500 - f, and that 450 - (500 - f).
    Modulate(filtered(source_band_), gen500.subspan(first), lower_sideband_);
    Modulate(work, gen450.subspan(first), shifted_band_);
    generated = Peaks(generated, work);
    for (size_t i = 0; i < part.size(); ++i) part[i] -= reverb_.Process(work[i] * balance_ * gain_);
  }

  peak_ = topValS(peak_, all);
  peak_below_70_ = topValS(peak_below_70_, deep_bass);
  peak_below_100_ = topValS(peak_below_100_, bass);
  Balance(bass.Larger(), std::max(0.794 * generated.Larger(), kFloor));
  if (++blocks_ == kEvaluationBlocks) Evaluate();
}

void SubGen::Balance(double programme_peak, double generated_peak) noexcept {
  programme_level_ = Hold(programme_level_, programme_peak, programme_decay_);
  generated_level_ = Hold(generated_level_, generated_peak, generated_decay_);
  const double target = std::max(DbToGain(3) * programme_level_ / generated_level_, DbToGain(-10));
  balance_ = std::min(calcAttack(target, balance_, attack_), 1.0);
}

void SubGen::Evaluate() noexcept {
  const bool no_programme = peak_below_100_ < 0.0316 * peak_ && peak_ < 0.00316;
  const double want = std::max(peak_below_100_, kFloor) / std::max(1.2 * peak_below_70_, kFloor);
  const double target = MinMax(0, 1.3, 2 * std::log(want) - 1.5 * reluctance_);

  if (no_programme) {
    gain_ = std::max(gain_ - 0.005, 0.0);
  } else if (target < gain_ - 0.2) {
    gain_ -= 2 * kGainRelease;
  } else if (target > gain_ + 0.05) {
    gain_ = calcAttack(target, gain_, attack_);
  } else if (target < gain_ - kGainRelease) {
    gain_ -= kGainRelease;
  }
  gain_ = gain_ > max_gain_ ? max_gain_ : std::max(gain_, min_gain_);

  blocks_ = 0;
  peak_ = 0;
  peak_below_70_ = peak_below_100_ = kFloor;
}

}  // namespace vexo::core

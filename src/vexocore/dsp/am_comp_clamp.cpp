#include "vexocore/dsp/am_comp_clamp.h"

#include "vexocore/dsp/levels.h"

namespace vexo::core {
namespace {

constexpr double kSplitHz = 2000;

/// The left channel lets longer half-waves through than the right; that is part of the sound.
ScanRules RulesAt(double srate) {
  const int samples = static_cast<int>(srate);
  return {.interleaved = true,
          .overlap = {6, 5},
          .first_overlap = {6, 5},
          .min_span = {samples / 6000, std::max(samples / 24000, 2)}};
}

}  // namespace

AmCompClamp::AmCompClamp(int frames, int pass_blocks, double srate, double threshold)
    : base_threshold_(threshold),
      threshold_(threshold),
      average_release_(LogToLin(pass_blocks * 0.000666)),
      lpf_(FilterType::LPF, srate, kSplitHz),
      hpf_(FilterType::HPF, srate, kSplitHz),
      line_(frames * pass_blocks),
      scan_(frames * pass_blocks, RulesAt(srate)) {}

void AmCompClamp::Process(std::span<Stereo> block) noexcept {
  if (!active_) return;
  const double low_gain = std::sqrt(average_), high_gain = high_curve_.Get(average_);
  for (Stereo& frame : block) {
    frame = low_gain * lpf_.Process(frame) + high_gain * hpf_.Process(frame);
  }
  if (line_.Exchange(block)) Scan();
  for (Stereo& frame : block) frame *= DbToGain(1);
}

void AmCompClamp::Scan() noexcept {
  average_ = Released(average_, average_release_);
  scan_.Run(line_.Window(), threshold_, [this](double factor) {
    meter_.Note(factor);
    const double target = factor * DbToGain(2);
    if (target < average_) average_ -= 0.2 * (average_ - target);
  });
}

}  // namespace vexo::core

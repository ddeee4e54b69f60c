#include "vexocore/dsp/am_comp_clamp.h"

#include <array>

#include "vexocore/dsp/levels.h"

namespace vexo::core {
namespace {

constexpr double kSplitHz = 2000;

/// The shortest half-waves that are clamped, in positions (two to a frame), left and right. The
/// left channel lets longer half-waves through than the right; that is part of the sound. At any
/// other rate every half-wave is clamped.
ScanRules RulesAt(double srate) {
  struct Spans {
    double srate;
    std::array<int, 2> positions;
  };
  constexpr Spans kSpans[] = {
      {44100, {7, 2}}, {48000, {8, 2}}, {96000, {16, 4}}, {192000, {32, 8}}};
  ScanRules rules = {
      .interleaved = true, .overlap = {6, 5}, .first_overlap = {6, 5}, .min_span = {0, 0}};
  for (const auto& [rate, positions] : kSpans) {
    if (rate == srate) rules.min_span = positions;
  }
  return rules;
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

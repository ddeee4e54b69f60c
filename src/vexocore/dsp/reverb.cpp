#include "vexocore/dsp/reverb.h"

#include "vexocore/dsp/levels.h"

namespace vexo::core {
namespace {

constexpr double kMix = 0.8;

size_t Samples(double ms, double srate) { return static_cast<size_t>(ms * srate / 1000); }

std::array<AllpassFilter, 4> Diffuser(const std::array<double, 4>& ms, double srate) {
  return {{{0.8, ms[0], srate}, {-0.8, ms[1], srate}, {0.8, ms[2], srate}, {-0.8, ms[3], srate}}};
}

}  // namespace

AllpassFilter::AllpassFilter(double gain, double delay_ms, double srate)
    : gain_(gain), line_(Samples(delay_ms, srate)) {}

// Most of the delays are a prime number of samples at 44.1 kHz.
Reverb::Reverb(double srate, double feedback)
    : diffusers_{Diffuser(
                     {199.97732426303855, 74.80725623582767, 22.15419501133787, 7.09750566893424},
                     srate),
                 Diffuser({223, 66.64399092970521, 24.784580498866212, 7.505668934240362}, srate)},
      filter_(FilterType::LPF, srate, 100, {0.5311961, 1.306563}),
      line_(Samples(400, srate)),
      taps_{0, line_.size() / 3, line_.size() * 2 / 3},
      feedback_(MinMax(0.05, 0.95, feedback)) {}

double Reverb::ProcessChannel(int channel, double x) noexcept {
  const double oldest = line_[taps_[0]];
  double diffused = 0.7 * x + feedback_ * oldest;
  for (AllpassFilter& section : diffusers_[channel]) diffused = section.DoFiltering(diffused);
  const double newest = line_[taps_[0]] = filter_.ProcessMono(diffused);

  const double wet = newest + 0.5 * line_[taps_[1]] + 0.25 * line_[taps_[2]] + 0.125 * oldest;
  for (size_t& tap : taps_) {
    if (++tap == line_.size()) tap = 0;
  }
  return wet * kMix + x;
}

}  // namespace vexo::core

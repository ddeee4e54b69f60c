#include "libs/zorb/symbol_generator.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace vexo::zorb {
namespace {

using std::numbers::pi;
using Generator = RDSDifferentialBiPhaseSymbolGenerator;

constexpr double kSymbolRate = 2 * Generator::kBitRate;
constexpr int kTaps = 485;  // Six symbols.
constexpr double kImpulseHeight = 5;

/// The pulse at `t` symbols from its centre, up to a constant factor. Within `near` of the two
/// points where the formula divides by zero, it takes its limit.
double Pulse(double t, double alpha, double near) {
  if (t == 0) return 1 - alpha + 4 * alpha / pi;
  if (std::abs(std::abs(t) - 1 / (4 * alpha)) <= near) {
    const double angle = pi / (4 * alpha);
    return alpha / std::numbers::sqrt2 *
           ((1 + 2 / pi) * std::sin(angle) + (1 - 2 / pi) * std::cos(angle));
  }
  const double x = 4 * alpha * t;
  return (std::sin(pi * t * (1 - alpha)) + x * std::cos(pi * t * (1 + alpha))) /
         (pi * t * (1 - x * x));
}

}  // namespace

std::vector<double> RootRaisedCosine(double symbol_rate, int firsize, double alpha, double srate) {
  const int half = (firsize - 1) / 2;
  std::vector<double> taps;
  for (int i = -half; i <= half; ++i) {
    taps.push_back(Pulse(i * symbol_rate / srate, alpha, 1e-6 * symbol_rate));
  }
  const double norm = std::sqrt(std::inner_product(taps.begin(), taps.end(), taps.begin(), 0.0));
  for (double& tap : taps) tap /= norm;
  return taps;
}

Generator::RDSDifferentialBiPhaseSymbolGenerator()
    : taps_(RootRaisedCosine(kSymbolRate, kTaps, 1, kSampleRate)) {}

bool Generator::Havemorebits(const RDSGroup& bits) noexcept {
  if (kBufferBits - queued_ - 1 <= kBitsPerGroup) return false;
  for (const uint8_t bit : bits) buffer_[(tail_ + queued_++) % kBufferBits] = bit;
  return true;
}

bool Generator::Replace(int ahead, const RDSGroup& bits) noexcept {
  if (ahead < 0 || ahead + kBitsPerGroup > queued_) return false;
  for (int i = 0; i < kBitsPerGroup; ++i) buffer_[(tail_ + ahead + i) % kBufferBits] = bits[i];
  return true;
}

double Generator::SamplesUntilQueued() const noexcept {
  constexpr double kSymbolSamples = kSampleRate / kSymbolRate;
  // Where the next symbol falls, unless the last sample placed it already.
  double phase_to_go = kSampleRate - symbol_phase_;
  if (phase_to_go < kSymbolRate) phase_to_go += kSampleRate;
  double samples = phase_to_go / kSymbolRate - 1;
  // The bit under way has its second half still to come.
  if (in_first_half_) samples += kSymbolSamples;
  // A bit's impulses stand in the middles of its halves, and the taps delay them by half their
  // span.
  return samples - kSymbolSamples / 2 + (kTaps - 1) / 2.0;
}

double Generator::NextSample() noexcept {
  // The phase counts in whole numbers, so the bit rate stays locked to the pilot for good.
  symbol_phase_ += kSymbolRate;
  if (symbol_phase_ > kSampleRate) symbol_phase_ -= kSampleRate;
  if (const double ahead = kSampleRate - symbol_phase_; ahead < kSymbolRate) {
    StartSymbol(1 - ahead / kSymbolRate);
  }

  double sum = 0;
  for (Impulse& impulse : impulses_) {
    if (impulse.tap == kTaps) continue;
    if (impulse.tap >= 0) sum += impulse.weight * taps_[impulse.tap];
    ++impulse.tap;
  }
  return sum;
}

bool Generator::NextBit() noexcept {
  if (queued_ == 0) return filler_() > filler_.max() / 2;
  const bool bit = buffer_[tail_];
  tail_ = (tail_ + 1) % kBufferBits;
  --queued_;
  ++sent_;
  return bit;
}

void Generator::StartSymbol(double share_of_this_sample) noexcept {
  in_first_half_ = !in_first_half_;
  if (in_first_half_) coded_bit_ ^= NextBit();
  const double height = coded_bit_ == in_first_half_ ? kImpulseHeight : -kImpulseHeight;
  impulses_[next_impulse_] = {0, height * share_of_this_sample};
  impulses_[next_impulse_ + 1] = {-1, height * (1 - share_of_this_sample)};
  next_impulse_ = (next_impulse_ + 2) % impulses_.size();
}

}  // namespace vexo::zorb

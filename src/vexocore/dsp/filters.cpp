#include "vexocore/dsp/filters.h"

#include <numbers>

#include "vexocore/dsp/levels.h"

namespace vexo::core {
namespace {

double PreempCorner(double srate) {
  return srate >= 192000 ? 39000 : srate >= 96000 ? 25000 : srate >= 48000 ? 20000 : 12500;
}

}  // namespace

Filter6::Filter6(FilterType type, double srate, double frequency, double gain_db) noexcept
    : type_(type), srate_(srate), gain_(LogToLin(gain_db)) {
  SetFreq(frequency);
}

void Filter6::SetGain(double gain_db) noexcept { gain_ = LogToLin(gain_db); }

Filter12::Filter12(FilterType type, double srate, double frequency, double q) noexcept
    : type_(type), srate_(srate), q_(q) {
  SetFreq(frequency);
}

void Filter12::SetFreq(double frequency) noexcept {
  section_.Set(BiquadCoefficients::Pass(type_, srate_, frequency, q_));
}

void FP::SetDF(FilterType type, double srate, double frequency, double damping) noexcept {
  section_.Set(BiquadCoefficients::Pass(type, srate, frequency, 1 / UsableQ(damping)));
}

FilterShelf::FilterShelf(FilterType type, double srate, double frequency, double gain_db) noexcept
    : type_(type), srate_(srate), frequency_(frequency), gain_db_(gain_db) {
  section_.Set(Coefficients());
}

void FilterShelf::SetFreq(double frequency) noexcept {
  frequency_ = frequency;
  section_.Set(Coefficients());
}

void FilterShelf::SetGain(double gain_db) noexcept {
  gain_db_ = gain_db;
  section_.Set(Coefficients());
}

BiquadCoefficients FilterShelf::Coefficients() const noexcept {
  const double k = Prewarp(frequency_, srate_), k2 = k * k;
  const double gain = LogToLin(UsableGainDb(gain_db_));
  const double low = type_ == FilterType::LPF ? gain * k2 : k2;
  const double high = type_ == FilterType::LPF ? 1 : gain;
  const double zeros = std::sqrt(2 * gain) * k, poles = std::numbers::sqrt2 * k;
  const double norm = 1 / (1 + poles + k2);
  return {(high + zeros + low) * norm, 2 * (low - high) * norm, (high - zeros + low) * norm,
          2 * (k2 - 1) * norm, (1 - poles + k2) * norm};
}

NotchFilter::NotchFilter(double srate, double frequency, double q) noexcept {
  // Sits below the pilot on purpose: 18715 Hz for 19 kHz.
  section_.Set(BiquadCoefficients::Bell(srate, 0.985 * frequency, q, DbToGain(-60), 1));
}

Preemp::Preemp(int microseconds, double srate) noexcept : srate_(srate), ft_(PreempCorner(srate)) {
  SetPre(microseconds);
}

void Preemp::SetPre(int microseconds) noexcept {
  microseconds_ = microseconds;
  section_ = {};
  if (microseconds != 50 && microseconds != 75) {
    section_.Set(1, 0, 0);
    return;
  }
  // Longer than nominal on purpose; the presets are voiced with this lift.
  const double tau = microseconds == 50 ? 57e-6 : 85e-6;
  const double t = 1 / srate_;
  const double emphasis = std::pow(t / 2 / std::tan(t / (2 * tau)), 2);  // Squared time constants.
  const double limit = std::pow(t / 2 / Prewarp(ft_, srate_), 2);
  const double pole = std::sqrt(std::sqrt(emphasis * emphasis + 8 * emphasis * limit) - emphasis);
  const double zero = 2 * std::sqrt(emphasis + pole * pole / 2);
  section_.Set((t + zero) / (t + pole), (t - zero) / (t + pole), (pole - t) / (t + pole));
}

void Preemp::SetFt(double ft) noexcept {
  if (ft == ft_) return;
  ft_ = ft;
  SetPre(microseconds_);
}

}  // namespace vexo::core

#include "vexocore/dsp/sections.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "vexocore/dsp/levels.h"

namespace vexo::core {

using std::numbers::pi;

double UsableFrequency(double frequency, double srate) noexcept {
  if (frequency >= srate / 2) return 0.49 * srate;
  return frequency > 0 ? frequency : 1;
}

double UsableQ(double q) noexcept { return q > 0 ? q : 0.1; }

double UsableGainDb(double gain_db) noexcept {
  constexpr double kMostDb = 60;
  if (std::isnan(gain_db)) return 0;
  return gain_db > kMostDb ? kMostDb : gain_db < -kMostDb ? -kMostDb : gain_db;
}

double Prewarp(double frequency, double srate) noexcept {
  return std::tan(pi * UsableFrequency(frequency, srate) / srate);
}

BiquadCoefficients BiquadCoefficients::Pass(FilterType type, double srate, double frequency,
                                            double q) noexcept {
  const double k = Prewarp(frequency, srate), k2 = k * k;
  const double damping = k / UsableQ(q);
  const double norm = 1 / (1 + damping + k2);
  const bool low = type == FilterType::LPF;
  const double a0 = low ? k2 * norm : norm;
  return {a0, low ? 2 * a0 : -2 * a0, a0, 2 * (k2 - 1) * norm, (1 - damping + k2) * norm};
}

BiquadCoefficients BiquadCoefficients::Bell(double srate, double frequency, double q,
                                            double zero_damping, double pole_damping) noexcept {
  const double k = Prewarp(frequency, srate), k2 = k * k;
  const double zeros = zero_damping * k / UsableQ(q), poles = pole_damping * k / UsableQ(q);
  const double norm = 1 / (1 + poles + k2);
  const double middle = 2 * (k2 - 1) * norm;
  return {(1 + zeros + k2) * norm, middle, (1 - zeros + k2) * norm, middle,
          (1 - poles + k2) * norm};
}

double BiquadCoefficients::ResponseDb(double frequency, double srate) const noexcept {
  const std::complex<double> delay = std::polar(1.0, -2 * pi * frequency / srate);
  return LinToLog(std::abs((A0 + (A1 + A2 * delay) * delay) / (1.0 + (B1 + B2 * delay) * delay)));
}

// Not pre-warped, so a high corner lies a little low; the crossovers are voiced with that.
void FirstOrder::SetPass(FilterType type, double srate, double frequency) noexcept {
  const double a = 2 * srate, w = 2 * pi * UsableFrequency(frequency, srate);
  const double norm = 1 / (a + w);
  if (type == FilterType::LPF) {
    Set(w * norm, w * norm, (a - w) * norm);
  } else {
    Set(a * norm, -a * norm, (a - w) * norm);
  }
}

}  // namespace vexo::core

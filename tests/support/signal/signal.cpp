#include "support/signal/signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>

namespace vexo::test {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

}  // namespace

Signal Sine(double frequency, double amplitude, double srate, size_t length) {
  Signal signal(length);
  for (size_t i = 0; i < length; ++i)
    signal[i] = amplitude * std::sin(kTurn * frequency * i / srate);
  return signal;
}

Signal Noise(double amplitude, size_t length, unsigned seed) {
  std::mt19937 random(seed);
  Signal signal(length);
  for (double& sample : signal) sample = amplitude * (2.0 * random() / random.max() - 1);
  return signal;
}

double Db(double gain) { return 20 * std::log10(gain); }

// A NaN comes out as the peak, so that no ceiling can seem to hold it.
double Peak(std::span<const double> signal) {
  double peak = 0;
  for (const double sample : signal) {
    if (std::isnan(sample)) return sample;
    peak = std::max(peak, std::abs(sample));
  }
  return peak;
}

double Rms(std::span<const double> signal) {
  return std::sqrt(std::inner_product(signal.begin(), signal.end(), signal.begin(), 0.0) /
                   signal.size());
}

double Mean(std::span<const double> signal) {
  return std::accumulate(signal.begin(), signal.end(), 0.0) / static_cast<double>(signal.size());
}

std::span<const double> Tail(std::span<const double> signal, size_t length) {
  return signal.last(std::min(length, signal.size()));
}

std::complex<double> Tone(std::span<const double> signal, double frequency, double srate) {
  const std::complex<double> probe_step = std::polar(1.0, -kTurn * frequency / srate);
  const std::complex<double> window_step = std::polar(1.0, kTurn / signal.size());
  std::complex<double> probe(0, 2), window = 1, sum = 0;
  double weights = 0;
  for (const double sample : signal) {
    const double weight = (1 - window.real()) * (1 - window.real());  // A squared Hann window.
    sum += probe * (weight * sample);
    weights += weight;
    probe *= probe_step;
    window *= window_step;
  }
  return sum / weights;
}

double ToneDb(std::span<const double> signal, double frequency, double srate) {
  return Db(std::abs(Tone(signal, frequency, srate)));
}

double SeparationDb(std::span<const double> mpx, double frequency, double srate) {
  constexpr double kPilotHz = 19000;
  const double pilot_phase = std::arg(Tone(mpx, kPilotHz, srate));
  Signal left(mpx.size()), right(mpx.size());
  for (size_t i = 0; i < mpx.size(); ++i) {
    const double subcarrier = std::sin(2 * (kTurn * kPilotHz * i / srate + pilot_phase));
    const double difference = 2 * subcarrier * mpx[i];  // Its baseband, and images near 76 kHz.
    left[i] = mpx[i] + difference;
    right[i] = mpx[i] - difference;
  }
  const double left_level = std::abs(Tone(left, frequency, srate));
  const double right_level = std::abs(Tone(right, frequency, srate));
  return Db(std::max(left_level, right_level) / std::min(left_level, right_level));
}

double GainDb(const std::function<double(double)>& process, double frequency, double srate) {
  constexpr double kAmplitude = 0.01;
  Signal signal = Sine(frequency, kAmplitude, srate, static_cast<size_t>(0.75 * srate));
  for (double& sample : signal) sample = process(sample);
  return ToneDb(Tail(signal, signal.size() / 3), frequency, srate) - Db(kAmplitude);
}

}  // namespace vexo::test

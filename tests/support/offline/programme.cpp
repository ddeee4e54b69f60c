#include "support/offline/programme.h"

#include <cmath>
#include <numbers>

#include "support/signal/signal.h"

namespace vexo::test {

std::vector<float> Programme(double srate, double seconds) {
  const size_t frames = std::llround(srate * seconds);
  const Signal noise = Noise(1, 2 * frames);
  std::vector<float> samples(2 * frames);
  for (size_t i = 0; i < frames; ++i) {
    const double time = i / srate;
    const auto note = [time](double hz) { return std::sin(2 * std::numbers::pi * hz * time); };
    const double beat = std::exp(-8 * std::fmod(time, 0.5));
    const double centre = 0.25 * note(56) * beat + 0.12 * note(98) + 0.1 * note(220) +
                          0.08 * note(660) * (1 - beat) + 0.04 * note(2640) * beat;
    const double hiss = 0.02 + 0.15 * beat * beat;
    samples[2 * i] = centre + 0.08 * note(1108) + hiss * noise[2 * i];
    samples[2 * i + 1] = centre + 0.08 * note(1760) + hiss * noise[2 * i + 1];
  }
  return samples;
}

}  // namespace vexo::test

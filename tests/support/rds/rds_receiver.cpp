#include "support/rds/rds_receiver.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace vexo::test {
namespace {

using Complex = std::complex<double>;
using std::numbers::pi;

constexpr double kRate = 192000;
constexpr int kDecimation = 8;
constexpr double kBitRate = 57000.0 / 48;
constexpr double kSamplesPerBit = kRate / kDecimation / kBitRate;
constexpr int kBlockBits = 26, kGroupBits = 104;

/// Mixes the subcarrier down and shuts out the stereo difference signal, which ends 4 kHz below.
std::vector<Complex> MixDown(std::span<const double> multiplex) {
  constexpr int kTaps = 400;
  constexpr double kCarrier = 2 * pi * 57000 / kRate, kCutoff = 2 * pi * 2800 / kRate;
  std::vector<Complex> taps;
  for (int i = 0; i < kTaps; ++i) {
    const double t = i - (kTaps - 1) / 2.0;
    const double window = std::pow(std::cos(pi * t / kTaps), 2);
    taps.push_back(window * std::sin(kCutoff * t) / t * std::polar(1.0, -kCarrier * i));
  }
  std::vector<Complex> baseband;
  for (size_t start = 0; start + kTaps <= multiplex.size(); start += kDecimation) {
    double real = 0, imaginary = 0;
    for (int i = 0; i < kTaps; ++i) {
      real += taps[i].real() * multiplex[start + i];
      imaginary += taps[i].imag() * multiplex[start + i];
    }
    baseband.push_back(Complex(real, imaginary) * std::polar(1.0, -kCarrier * start));
  }
  return baseband;
}

/// The running sum of the signal along the carrier's axis, which squaring it reveals.
std::vector<double> Integrate(const std::vector<Complex>& baseband) {
  Complex squared = 0;
  for (const Complex sample : baseband) squared += sample * sample;
  const Complex turn = std::polar(1.0, -std::arg(squared) / 2);
  std::vector<double> sums = {0};
  for (const Complex sample : baseband) sums.push_back(sums.back() + (sample * turn).real());
  return sums;
}

/// First half minus second half of each bit, at the timing where that is strongest.
std::vector<double> BiphaseSymbols(const std::vector<double>& sums) {
  std::vector<double> best;
  double best_strength = 0;
  for (int offset = 0; offset < kSamplesPerBit; ++offset) {
    std::vector<double> symbols;
    double strength = 0;
    for (double t = offset; t + kSamplesPerBit + 1 < sums.size(); t += kSamplesPerBit) {
      const auto at = [&](double bits) { return sums[std::lround(t + bits * kSamplesPerBit)]; };
      symbols.push_back(2 * at(0.5) - at(0) - at(1));
      strength += std::abs(symbols.back());
    }
    if (strength > best_strength) {
      best_strength = strength;
      best = std::move(symbols);
    }
  }
  return best;
}

/// Reads a group and returns how many of its blocks do not leave their offset word as remainder.
int ReadGroup(const std::vector<double>& symbols, size_t first, ReceivedGroup& group) {
  constexpr uint32_t kGenerator = 0b10110111001;
  constexpr std::array<uint32_t, 4> kOffsets = {0b0011111100, 0b0110011000, 0b0101101000,
                                                0b0110110100};
  int errors = 0;
  size_t i = first;
  for (size_t block = 0; block < kOffsets.size(); ++block) {
    uint32_t bits = 0;
    for (int n = 0; n < kBlockBits; ++n, ++i) {
      bits = bits << 1 | ((symbols[i] > 0) != (symbols[i - 1] > 0));
    }
    group.words[block] = static_cast<uint16_t>(bits >> 10);
    for (int bit = kBlockBits - 1; bit >= 10; --bit) {
      if (bits >> bit & 1) bits ^= kGenerator << (bit - 10);
    }
    errors += bits != kOffsets[block];
  }
  group.seconds = i / kBitRate;
  return errors;
}

void Put(std::string& text, size_t place, uint16_t word) {
  text[place] = static_cast<char>(word >> 8);
  text[place + 1] = static_cast<char>(word);
}

void Display(RdsReception& radio) {
  radio.ps.assign(8, '?');
  radio.radio_text.assign(64, '?');
  for (const ReceivedGroup& group : radio.groups) {
    const auto [pi_code, header, third, fourth] = group.words;
    radio.pi = pi_code;
    radio.pty = header >> 5 & 31;
    if (group.Type() == 0) Put(radio.ps, 2 * (header & 3), fourth);
    if (group.Type() == 2) {
      Put(radio.radio_text, 4 * (header & 15), third);
      Put(radio.radio_text, 4 * (header & 15) + 2, fourth);
    }
  }
  radio.radio_text = radio.radio_text.substr(0, radio.radio_text.find('\r'));
}

}  // namespace

std::vector<ReceivedGroup> RdsReception::OfType(int type) const {
  std::vector<ReceivedGroup> found = groups;
  std::erase_if(found, [type](const ReceivedGroup& group) { return group.Type() != type; });
  return found;
}

RdsReception ReceiveRds(std::span<const double> multiplex) {
  const std::vector<double> symbols = BiphaseSymbols(Integrate(MixDown(multiplex)));
  RdsReception radio;
  for (size_t i = 1; i + kGroupBits <= symbols.size(); i += radio.groups.empty() ? 1 : kGroupBits) {
    ReceivedGroup group;
    const int errors = ReadGroup(symbols, i, group);
    if (errors == 0) radio.groups.push_back(group);
    if (!radio.groups.empty()) radio.block_errors += errors;
  }
  Display(radio);
  return radio;
}

}  // namespace vexo::test

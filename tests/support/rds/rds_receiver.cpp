#include "support/rds/rds_receiver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include "libs/funcs/text.h"

namespace vexo::test {
namespace {

using Complex = std::complex<double>;
using std::numbers::pi;

constexpr double kRate = 192000;
constexpr int kDecimation = 8;
constexpr double kBitRate = 57000.0 / 48;
constexpr double kSamplesPerBit = kRate / kDecimation / kBitRate;
constexpr int kBlockBits = 26, kGroupBits = 104;
constexpr int kMixTaps = 400;

/// Mixes the subcarrier down and shuts out the stereo difference signal, which ends 4 kHz below.
std::vector<Complex> MixDown(std::span<const double> multiplex) {
  constexpr double kCarrier = 2 * pi * 57000 / kRate, kCutoff = 2 * pi * 2800 / kRate;
  std::vector<Complex> taps;
  for (int i = 0; i < kMixTaps; ++i) {
    const double t = i - (kMixTaps - 1) / 2.0;
    const double window = std::pow(std::cos(pi * t / kMixTaps), 2);
    taps.push_back(window * std::sin(kCutoff * t) / t * std::polar(1.0, -kCarrier * i));
  }
  std::vector<Complex> baseband;
  for (size_t start = 0; start + kMixTaps <= multiplex.size(); start += kDecimation) {
    double real = 0, imaginary = 0;
    for (int i = 0; i < kMixTaps; ++i) {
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
struct Symbols {
  /// When bit `bit` ends, in seconds from the start of the signal.
  double EndOf(size_t bit) const {
    // A running sum ends in the middle of its last sample, and the filter delays by half its taps.
    const double sum_end = kDecimation * (offset + (bit + 1) * kSamplesPerBit - 0.5);
    return (sum_end + (kMixTaps - 1) / 2.0) / kRate;
  }

  std::vector<double> values;
  int offset = 0;  // In decimated samples.
};

Symbols BiphaseSymbols(const std::vector<double>& sums) {
  Symbols best;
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
      best = {std::move(symbols), offset};
    }
  }
  return best;
}

/// Reads a group and returns how many of its blocks do not leave their offset word as remainder.
int ReadGroup(const Symbols& received, size_t first, ReceivedGroup& group) {
  const std::vector<double>& symbols = received.values;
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
  group.seconds = received.EndOf(i - 1);
  return errors;
}

// The characters of codes 0x80 to 0xFF of the basic RDS table; below, ASCII but for four.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x00E1, 0x00E0, 0x00E9, 0x00E8, 0x00ED, 0x00EC, 0x00F3, 0x00F2,  // 0x80
    0x00FA, 0x00F9, 0x00D1, 0x00C7, 0x015E, 0x00DF, 0x00A1, 0x0132,  //
    0x00E2, 0x00E4, 0x00EA, 0x00EB, 0x00EE, 0x00EF, 0x00F4, 0x00F6,  // 0x90
    0x00FB, 0x00FC, 0x00F1, 0x00E7, 0x015F, 0x011F, 0x0131, 0x0133,  //
    0x00AA, 0x03B1, 0x00A9, 0x2030, 0x011E, 0x011B, 0x0148, 0x0151,  // 0xA0
    0x03C0, 0x20AC, 0x00A3, 0x0024, 0x2190, 0x2191, 0x2192, 0x2193,  //
    0x00BA, 0x00B9, 0x00B2, 0x00B3, 0x00B1, 0x0130, 0x0144, 0x0171,  // 0xB0
    0x00B5, 0x00BF, 0x00F7, 0x00B0, 0x00BC, 0x00BD, 0x00BE, 0x00A7,  //
    0x00C1, 0x00C0, 0x00C9, 0x00C8, 0x00CD, 0x00CC, 0x00D3, 0x00D2,  // 0xC0
    0x00DA, 0x00D9, 0x0158, 0x010C, 0x0160, 0x017D, 0x0110, 0x013F,  //
    0x00C2, 0x00C4, 0x00CA, 0x00CB, 0x00CE, 0x00CF, 0x00D4, 0x00D6,  // 0xD0
    0x00DB, 0x00DC, 0x0159, 0x010D, 0x0161, 0x017E, 0x0111, 0x0140,  //
    0x00C3, 0x00C5, 0x00C6, 0x0152, 0x0177, 0x00DD, 0x00D5, 0x00D8,  // 0xE0
    0x00DE, 0x014A, 0x0154, 0x0106, 0x015A, 0x0179, 0x0166, 0x00F0,  //
    0x00E3, 0x00E5, 0x00E6, 0x0153, 0x0175, 0x00FD, 0x00F5, 0x00F8,  // 0xF0
    0x00FE, 0x014B, 0x0155, 0x0107, 0x015B, 0x017A, 0x0167, 0x0020,  //
};

char32_t FromRdsCharacter(uint8_t code) {
  switch (code) {
    case 0x24:
      return U'¤';
    case 0x5E:
      return U'―';
    case 0x60:
      return U'‖';
    case 0x7E:
      return U'¯';
    default:
      return code < 0x80 ? code : kUpperHalf[code - 0x80];
  }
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
  radio.radio_text = FromRdsCharacters(radio.radio_text.substr(0, radio.radio_text.find('\r')));
  radio.ps = FromRdsCharacters(radio.ps);
}

}  // namespace

std::string FromRdsCharacters(std::string_view codes) {
  std::u32string characters;
  for (const char code : codes) characters += FromRdsCharacter(static_cast<uint8_t>(code));
  return ToUtf8(characters);
}

std::vector<ReceivedGroup> RdsReception::OfType(int type) const {
  std::vector<ReceivedGroup> found = groups;
  std::erase_if(found, [type](const ReceivedGroup& group) { return group.Type() != type; });
  return found;
}

RdsReception ReceiveRds(std::span<const double> multiplex) {
  const Symbols symbols = BiphaseSymbols(Integrate(MixDown(multiplex)));
  RdsReception radio;
  for (size_t i = 1; i + kGroupBits <= symbols.values.size();
       i += radio.groups.empty() ? 1 : kGroupBits) {
    ReceivedGroup group;
    const int errors = ReadGroup(symbols, i, group);
    if (errors == 0) radio.groups.push_back(group);
    if (!radio.groups.empty()) radio.block_errors += errors;
  }
  Display(radio);
  return radio;
}

}  // namespace vexo::test

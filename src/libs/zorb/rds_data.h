#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vexo::zorb {

/// What the station wants to send, as the operator entered it; the texts in UTF-8.
struct RdsSettings {
  uint16_t Pi = 0x8000;
  std::string Ps = "VEXO RDS";
  std::string Rt = "no text";
  std::string Pty = "undefined";
  bool Rbds = false;
  bool TimeEnable = false;
  /// Alternative frequencies in MHz, separated by ';'. Without a list the two single ones count.
  std::string AltfreqList;
  double Altfreq1 = 0, Altfreq2 = 0;
};

/// The settings in the form in which they go on air. Made on any thread; a copy allocates nothing,
/// so the audio thread takes all of it over at once.
struct RdsData {
  static constexpr int kMaxAltfreqs = 25;

  explicit RdsData(const RdsSettings& settings = {});

  uint16_t Pi;
  uint8_t Pty;
  bool TimeEnable;
  /// The texts in the RDS character set: their first 8 and 64 characters, padded with spaces.
  std::array<uint8_t, 8> Ps;
  std::array<uint8_t, 64> Rt;
  /// The list by method A, two codes to a word: the count, the frequencies, a filler if needed.
  std::array<uint16_t, (kMaxAltfreqs + 1) / 2> AltfreqWords{};
  int AltfreqWordCount;
};

}  // namespace vexo::zorb

#include "libs/zorb/rds_data.h"

#include <algorithm>
#include <vector>

#include "libs/funcs/numbers.h"
#include "libs/funcs/text.h"
#include "libs/zorb/charset.h"
#include "libs/zorb/pty.h"

namespace vexo::zorb {
namespace {

constexpr int kNoAltfreqCode = 224;  // Plus n: a list of n frequencies follows.
constexpr int kFillerCode = 205;

template <size_t kSize>
std::array<uint8_t, kSize> Padded(const std::string& text) {
  std::array<uint8_t, kSize> bytes;
  bytes.fill(' ');
  std::copy_n(text.begin(), std::min(text.size(), kSize), bytes.begin());
  return bytes;
}

std::vector<double> AltfreqsMhz(const RdsSettings& settings) {
  const std::string list = ReplaceAll(settings.AltfreqList, " ", "");
  if (StrToFloat(list) <= 0) return {settings.Altfreq1, settings.Altfreq2};
  std::vector<double> frequencies;
  for (const std::string& item : Split(list, ";")) frequencies.push_back(StrToFloat(item));
  return frequencies;
}

/// Leaves out what is not in the FM band: any code for it would send receivers to another station.
std::vector<int> AltfreqCodes(const RdsSettings& settings) {
  std::vector<int> codes = {kNoAltfreqCode};
  for (const double mhz : AltfreqsMhz(settings)) {
    if (!(mhz >= 87.6 && mhz <= 107.95) || codes.size() > RdsData::kMaxAltfreqs) continue;
    codes.push_back(Truncate<int>(10 * mhz) - 875);
    ++codes.front();
  }
  if (codes.size() % 2 != 0) codes.push_back(kFillerCode);
  return codes;
}

}  // namespace

RdsData::RdsData(const RdsSettings& settings)
    : Pi(settings.Pi),
      Pty(PtyCode(settings.Pty, settings.Rbds)),
      TimeEnable(settings.TimeEnable),
      Ps(Padded<8>(ToRdsCharacters(settings.Ps))),
      Rt(Padded<64>(ToRdsCharacters(settings.Rt) + '\r')) {
  const std::vector<int> codes = AltfreqCodes(settings);
  AltfreqWordCount = static_cast<int>(codes.size() / 2);
  for (int i = 0; i < AltfreqWordCount; ++i) {
    AltfreqWords[i] = static_cast<uint16_t>(codes[2 * i] << 8 | codes[2 * i + 1]);
  }
}

}  // namespace vexo::zorb

#include "libs/zorb/groups.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace vexo::zorb {
namespace {

using namespace std::chrono_literals;

constexpr int kCheckBits = 10;
constexpr std::array<uint32_t, 4> kOffsetWords = {0x0FC, 0x198, 0x168, 0x1B4};  // A, B, C, D.

/// The remainder of message · x¹⁰ by x¹⁰ + x⁸ + x⁷ + x⁵ + x⁴ + x³ + 1.
uint32_t crc(uint16_t message) {
  uint32_t remainder = 0;
  for (int bit = 15; bit >= 0; --bit) {
    const bool feedback = ((remainder >> (kCheckBits - 1)) ^ (message >> bit)) & 1;
    remainder = (remainder << 1) ^ (feedback ? 0x1B9 : 0);
  }
  return remainder & 0x3FF;
}

/// A group of version A, from a station without traffic announcements.
RDSGroup Group(const RdsData& data, int type, int low_bits, int third, int fourth) {
  return MakeGroup({data.Pi, static_cast<uint16_t>(type << 12 | data.Pty << 5 | low_bits),
                    static_cast<uint16_t>(third), static_cast<uint16_t>(fourth)});
}

int TwoCharacters(std::span<const uint8_t> text, int first) {
  return text[first] << 8 | text[first + 1];
}

}  // namespace

RDSGroup MakeGroup(const std::array<uint16_t, 4>& messages) noexcept {
  RDSGroup group;
  auto out = group.begin();
  for (size_t i = 0; i < messages.size(); ++i) {
    const uint32_t block = messages[i] << kCheckBits | (crc(messages[i]) ^ kOffsetWords[i]);
    for (int bit = kBitsPerBlock - 1; bit >= 0; --bit) *out++ = (block >> bit) & 1;
  }
  return group;
}

RDSGroup RDS0AGroup::Bits(const RdsData& data) noexcept {
  constexpr int kMusic = 0x08;
  constexpr int kStereo = 0x04;  // The decoder flag of the last segment; the other three are off.
  const int segment = segment_;
  segment_ = (segment + 1) % 4;
  if (altfreq_word_ >= data.AltfreqWordCount) altfreq_word_ = 0;
  return Group(data, 0, kMusic | (segment == 3 ? kStereo : 0) | segment,
               data.AltfreqWords[altfreq_word_++], TwoCharacters(data.Ps, 2 * segment));
}

void RDS2AGroup::NewText() noexcept {
  segment_ = 0;
  abflag_ = !abflag_;
}

RDSGroup RDS2AGroup::Bits(const RdsData& data) noexcept {
  const int segment = segment_;
  const auto characters = std::span(data.Rt).subspan(4 * segment, 4);
  segment_ = std::ranges::count(characters, '\r') > 0 ? 0 : (segment + 1) % 16;
  return Group(data, 2, (abflag_ ? 0x10 : 0) | segment, TwoCharacters(characters, 0),
               TwoCharacters(characters, 2));
}

RDSGroup RDS4AGroup::Bits(const RdsData& data, std::chrono::sys_seconds now,
                          int utc_offset_seconds) noexcept {
  constexpr int kJulianDayOfEpoch = 40587;  // Modified Julian Day of 1 January 1970.
  const auto moment = std::chrono::floor<std::chrono::minutes>(now + 29s);
  const auto date = std::chrono::floor<std::chrono::days>(moment);
  const int day = static_cast<int>(date.time_since_epoch().count()) + kJulianDayOfEpoch;
  const int minute_of_day = static_cast<int>((moment - date).count());
  const int hour = minute_of_day / 60, minute = minute_of_day % 60;
  const int half_hours = utc_offset_seconds / 1800;
  const int offset = (half_hours < 0 ? 0x20 : 0) | (std::abs(half_hours) & 0x1F);
  return Group(data, 4, (day >> 15) & 3, day << 1 | hour >> 4,
               (hour & 15) << 12 | minute << 6 | offset);
}

RDSGroup RDS5AGroup::Bits(const RdsData& data) noexcept { return Group(data, 5, 0, 0, 0); }

}  // namespace vexo::zorb

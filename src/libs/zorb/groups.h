#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "libs/zorb/rds_data.h"

// The builders of the group types. Each keeps only its place in what it sends.
namespace vexo::zorb {

inline constexpr int kBitsPerBlock = 26;
inline constexpr int kBitsPerGroup = 4 * kBitsPerBlock;

/// One group in the order of transmission, one bit to a byte.
using RDSGroup = std::array<uint8_t, kBitsPerGroup>;

/// Four 16-bit messages, each followed by its check word.
RDSGroup MakeGroup(const std::array<uint16_t, 4>& messages) noexcept;

/// Basic tuning: two characters of the station's name and two alternative-frequency codes.
class RDS0AGroup {
 public:
  RDSGroup Bits(const RdsData& data) noexcept;

 private:
  int segment_ = 0;
  int altfreq_word_ = 0;
};

/// RadioText: four characters at a time, up to the carriage return.
class RDS2AGroup {
 public:
  /// Starts again at the first segment and tells receivers to clear their display.
  void NewText() noexcept;

  RDSGroup Bits(const RdsData& data) noexcept;

 private:
  int segment_ = 0;
  bool abflag_ = false;
};

/// Clock time: the minute nearest to `now`, in UTC, and the local offset in half hours.
struct RDS4AGroup {
  static RDSGroup Bits(const RdsData& data, std::chrono::sys_seconds now,
                       int utc_offset_seconds) noexcept;
};

/// Transparent data. The station has none to send, so these are zeros on channel 0.
struct RDS5AGroup {
  static RDSGroup Bits(const RdsData& data) noexcept;
};

}  // namespace vexo::zorb

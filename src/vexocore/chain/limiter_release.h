#pragma once

#include <cstdint>

#include "vexocore/chain/tuning.h"

namespace vexo::core {

/// Counts one more block since a limiter's last attack. The count stops, so a hold of more than
/// 2.1 s never ends.
inline void CountHold(int64_t& blocks_since_attack) noexcept {
  if (blocks_since_attack < 1600) ++blocks_since_attack;
}

/// This block's release factor of a limiter at `gain`, which changes pace at `half_way`.
inline double ReleaseFactor(const LimiterRelease& release, int64_t blocks_since_attack, double gain,
                            double half_way) noexcept {
  if (blocks_since_attack <= release.hold_blocks) return release.holding;
  return gain < half_way ? release.first_half : release.second_half;
}

}  // namespace vexo::core

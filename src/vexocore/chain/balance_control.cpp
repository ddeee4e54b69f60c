#include "vexocore/chain/balance_control.h"

#include <algorithm>
#include <numeric>

namespace vexo::core {

void BalanceControl::Ride(const InputTuning& tuning) noexcept {
  constexpr double kStep = 0.0025;
  if (!tuning.balance_on || !step_.Tick()) return;
  if (measurement_.Tick()) Measure();

  const double wanted = std::accumulate(ratios_.begin(), ratios_.end(), 0.0) / ratios_.size();
  if (wanted > gain_ + kStep) {
    gain_ = std::min(gain_ + kStep, tuning.balance_limit);
  } else if (wanted < gain_ - kStep) {
    gain_ = std::max(gain_ - kStep, 1 / tuning.balance_limit);
  } else if (wanted == 1) {
    gain_ = 1;
  }
}

void BalanceControl::Measure() noexcept {
  constexpr double kSilence = 0.01;
  std::shift_right(ratios_.begin(), ratios_.end(), 1);
  ratios_.front() = peaks_.Smaller() > kSilence ? peaks_.Left() / peaks_.Right() : 1;
  peaks_ = Stereo();
}

}  // namespace vexo::core

#include "vexocore/chain/gate.h"

#include <algorithm>
#include <cmath>

namespace vexo::core {

using enum Gate::State;

void Gate::Retune(const GateTuning& tuning) noexcept {
  const bool close = close_.Accept(tuning.close), restart = restart_.Accept(tuning.restart);
  if ((close || restart) && (state_ == kOpen || state_ == kSoftOpen)) Enter(kClosed);
  if (restart && state_ == kSoftOpen2) Enter(kClosed);

  // A blocked gate takes no more votes, so nothing else would end the slow release.
  if (tuning.blocked) slow_release_ = false;
}

void Gate::Process(const GateTuning& tuning, double peak) noexcept {
  if (!tuning.blocked) {
    squares_ += peak * peak;
    if (average_.Tick()) {
      const double level = std::sqrt(std::exchange(squares_, 0) / kTime10MS);
      FollowLevel(tuning, level);
      JudgeDensity(tuning, level);
    }
    CountPause();
  }
  RunStages();
}

int Gate::Lamp() const noexcept {
  return state_ == kOpen ? 3 : state_ == kSoftOpen ? 2 : state_ == kClosed ? 0 : 1;
}

void Gate::FollowLevel(const GateTuning& tuning, double level) noexcept {
  constexpr double kDecay = 0.1 * kTime10MS / kTime1SEC;  // 0.1 per second.
  if (level > long_term_level_) {
    long_term_level_ = level;
  } else if (state_ == kClosed) {
    long_term_level_ = std::max(long_term_level_ - kDecay, 0.0);
  }

  decision_peak_ = std::max(decision_peak_, level);
  if (decision_.Tick()) {
    pausing_ = std::exchange(decision_peak_, 0) < tuning.threshold * long_term_level_;
  }
}

void Gate::JudgeDensity(const GateTuning& tuning, double level) noexcept {
  constexpr double kLowestPeak = 0.1;
  constexpr int kMostSparseVotes = 3, kMostDenseVotes = 8;
  decaying_peak_ = std::max(decaying_peak_, level);
  vote_peak_ = std::max(vote_peak_, level);
  if (!vote_.Tick()) return;

  if (decaying_peak_ >= kLowestPeak) {
    decaying_peak_ = std::max(decaying_peak_ - (slow_release_ ? 0.00456 : 0.0273), kLowestPeak);
  }
  const int dense = std::exchange(vote_peak_, 0) >= DbToGain(-7) * decaying_peak_ ? 1 : -1;
  dense_votes_ = std::clamp(dense_votes_ + dense, 1, kMostDenseVotes);
  sparse_votes_ = std::clamp(sparse_votes_ - dense, 1, kMostSparseVotes);

  // Only a unanimous vote changes anything.
  if (sparse_votes_ == kMostSparseVotes && dense_votes_ == 1) slow_release_ = true;
  if (dense_votes_ == kMostDenseVotes && sparse_votes_ == 1) slow_release_ = false;
  if (!tuning.dynamic_release) slow_release_ = false;
}

void Gate::CountPause() noexcept {
  if (pausing_) {
    ++pause_blocks_;
    if (opening_.Tick()) Enter(kOpen);
    return;
  }
  opening_.Restart();
  if (state_ == kOpen) Enter(pause_blocks_ < kTime500MS ? kSoftOpen3 : kSoftOpen);
}

void Gate::RunStages() noexcept {
  if (state_ == kSoftOpen && ++blocks_in_state_ > 25 * kTime1SEC) Enter(kSoftOpen2);
  if (state_ == kSoftOpen2 || state_ == kSoftOpen3) {
    pause_blocks_ = 0;
    if (++blocks_in_state_ > (state_ == kSoftOpen2 ? 15 : 5) * kTime1SEC) Enter(kClosed);
  }
}

void Gate::Enter(State state) noexcept {
  state_ = state;
  blocks_in_state_ = 0;
}

}  // namespace vexo::core

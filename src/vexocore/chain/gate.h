#pragma once

#include <cstdint>

#include "vexocore/chain/framing.h"
#include "vexocore/chain/tuning.h"

namespace vexo::core {

/// Tells the levellers when not to release: it opens when the programme pauses, measured against
/// its own recent level, and lets go in stages afterwards. It also tells sparse programme from
/// dense. It does not touch the signal.
class Gate {
 public:
  enum class State {
    kClosed,
    kOpen,
    kSoftOpen,   ///< The first 25 s after a long pause.
    kSoftOpen2,  ///< The next 15 s.
    kSoftOpen3,  ///< The 5 s after a short pause.
  };

  void Retune(const GateTuning& tuning) noexcept;

  /// Once per block, with the peak of the levelled programme.
  void Process(const GateTuning& tuning, double peak) noexcept;

  State GetState() const noexcept { return state_; }

  /// The state as the meters show it.
  int Lamp() const noexcept;

  /// Whether the programme is so sparse that all gains should come back slowly.
  bool SlowRelease() const noexcept { return slow_release_; }

 private:
  void FollowLevel(const GateTuning& tuning, double level) noexcept;
  void JudgeDensity(const GateTuning& tuning, double level) noexcept;
  void CountPause() noexcept;
  void RunStages() noexcept;
  void Enter(State state) noexcept;

  State state_ = State::kClosed;
  int64_t blocks_in_state_ = 0;
  Receipt close_, restart_;

  Divider average_{kTime10MS};
  double squares_ = 0;

  Divider decision_{25};
  double decision_peak_ = 0, long_term_level_ = 0;
  bool pausing_ = false;
  Divider opening_{kTime100MS};
  int64_t pause_blocks_ = 0;

  Divider vote_{41};
  double vote_peak_ = 0, decaying_peak_ = 0;
  int sparse_votes_ = 1, dense_votes_ = 1;
  bool slow_release_ = false;
};

}  // namespace vexo::core

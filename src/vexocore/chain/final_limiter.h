#pragma once

#include <cstdint>

#include "vexocore/chain/framing.h"
#include "vexocore/chain/readings.h"
#include "vexocore/chain/tuning.h"
#include "vexocore/dsp/clamps.h"
#include "vexocore/dsp/clipper.h"
#include "vexocore/dsp/filters.h"
#include "vexocore/dsp/ratio_table.h"

namespace vexo::core {

/// The soft clipper of the final limiter's lower band, `level_db` below full scale.
Clipper MakeBassClipper(double level_db);

/// The attack of the final limiter's upper band: quickens when its soft clipper has to work hard,
/// and eases back once a second.
class AdaptiveAttack {
 public:
  explicit AdaptiveAttack(double srate) noexcept : srate_(srate) {}

  void SetTime(double time) noexcept;

  /// Once per block, with the lowest gain of the clipper.
  void Adapt(double clipping) noexcept;

  double Coefficient() const noexcept { return coefficient_; }

 private:
  double srate_;
  double time_ = 0, coefficient_ = 0;
  double share_ = 1;
  Divider recovery_{kTime1SEC};
};

/// The last dynamics: a fast limiter and a clipper on either side of a crossover, then the
/// look-ahead clamp on their sum. None of them is a hard ceiling. Works in place, and delays by 40
/// blocks while the clamp is on.
class FinalLimiter {
 public:
  FinalLimiter(const Framing& framing, Readings& readings);

  void Retune(const Tuning& tuning) noexcept;
  void Process(const LimiterTuning& tuning, bool slow_release, Block block) noexcept;

 private:
  /// What one block did.
  struct Work {
    double low_clipping = 1, high_clipping = 1;
    double high_peak = 0;
  };

  Work Limit(const LimiterTuning& tuning, Block block) noexcept;
  void Release(const LimiterTuning& tuning, bool slow_release) noexcept;
  void Report(const Work& work) noexcept;

  Readings& readings_;
  Filter12 low_pass_, high_pass_;
  RatioTable curve_{2};

  double low_attack_;
  double low_gain_ = 1;
  Clipper low_clipper_;
  Receipt low_clipper_receipt_;

  AdaptiveAttack high_attack_;
  Receipt high_attack_receipt_;
  double high_gain_ = 1, high_half_way_ = 1;
  int64_t blocks_since_attack_ = 0;
  Clipper high_clipper_;

  WideClamp clamp_;

  Divider excess_period_{kTime200MS + 1};
  double excess_sum_ = 0;
};

}  // namespace vexo::core

#pragma once

#include <array>

#include "vexocore/chain/readings.h"
#include "vexocore/chain/tuning.h"

namespace vexo::core {

/// Sets a leveller's release to a time in hundredths of a second.
void SetReleaseTime(LevelerTuning::Release& release, double time);

/// The release factor of the final limiter's lower band, which follows a set time only loosely.
double LowBandRelease(double time_ms);

/// The mean of the last three values; zeros at first.
class AvrCollect {
 public:
  double Add(double value) noexcept {
    values_ = {values_[1], values_[2], value};
    return (values_[0] + values_[1] + values_[2]) / 3;
  }

 private:
  std::array<double, 3> values_ = {};
};

/// Chooses the release times that the operator left at 0, from what the programme did lately: the
/// more it moves or the harder it is limited, the slower the gains come back.
class AutoRelease {
 public:
  /// Every 500 ms.
  void AdaptLimiters(const Readings& readings, Tuning& tuning);

  /// Every second.
  void AdaptLevelers(const Readings& readings, LevelerTuning& tuning);

 private:
  void AdaptFinalLimiter(double excess, LimiterTuning& tuning);

  PerBand<double> slow_shares_ = {};
  AvrCollect limiter_times_;
  PerBand<AvrCollect> leveler_times_;
};

}  // namespace vexo::core

#include "vexocore/chain/auto_release.h"

#include <algorithm>
#include <cmath>

#include "libs/funcs/numbers.h"
#include "vexocore/dsp/levels.h"

namespace vexo::core {
namespace {

constexpr double kShortestTime = 400;
constexpr double kNoticeable = 0.1;

}  // namespace

void SetReleaseTime(LevelerTuning::Release& release, double time) {
  release.normal = calcLevRelease(time);
  release.relaxed = calcLevRelease(1.7 * time);
}

double LowBandRelease(double time_ms) {
  return calcLimRelease(1000 * std::pow(time_ms / 1000, 0.4));
}

void AutoRelease::AdaptLimiters(const Readings& readings, Tuning& tuning) {
  for (int band = 0; band < kBands; ++band) {
    if (!tuning.bands[band].automatic_release) continue;
    const double peak = std::ranges::max(readings.bands[band].block_peaks.Values());
    const double target = peak >= kNoticeable ? peak : 0.01;
    double& share = slow_shares_[band];
    share += (target > share ? 0.15 : 0.1) * (target - share);
    share = std::clamp(RoundToCeil(share, 2), 0.2, 0.8);
    tuning.bands[band].slow_share.Give(share);
  }
  AdaptFinalLimiter(std::ranges::max(readings.limiter_excess.Values()), tuning.limiter);
}

void AutoRelease::AdaptFinalLimiter(double excess, LimiterTuning& tuning) {
  constexpr double kLongestMs = 10000, kStepMs = 200;
  const double extra_ms = excess >= kNoticeable ? std::pow(130 * std::log10(100 * excess), 1.7) : 0;
  if (tuning.automatic_low_release) {
    limiter_times_.Add(std::min(extra_ms, kLongestMs));
    tuning.low_release = LowBandRelease(kShortestTime + extra_ms);
  }

  // The upper band always adapts, whatever time is set; the presets are voiced with that.
  const double mean_ms = limiter_times_.Add(std::min(extra_ms, kLongestMs));
  double stepped_ms = std::floor(mean_ms / kStepMs) * kStepMs;
  if (kShortestTime + stepped_ms > kLongestMs) stepped_ms = kLongestMs;
  const double time_ms = kShortestTime + stepped_ms;
  tuning.high_release.first_half = calcLimRelease(time_ms);
  tuning.high_release.second_half = calcLimRelease(4 * time_ms);
  tuning.high_release.holding = calcLimRelease(std::max(4 * time_ms, 40000.0));
}

void AutoRelease::AdaptLevelers(const Readings& readings, LevelerTuning& tuning) {
  for (int band = 0; band < kBands; ++band) {
    if (!tuning.release[band].automatic) continue;
    const auto levels = readings.bands[band].mean_levels.Values();
    const double lowest = std::clamp(std::ranges::min(levels), 0.01, 1.0);
    const double highest = std::max(std::ranges::max(levels), lowest);
    const double movement = std::log10(highest / lowest) + (band > 0 ? highest - lowest : 0);
    const double extra = std::min(std::pow(250 * movement, 1.2), 1200.0);
    SetReleaseTime(tuning.release[band], kShortestTime + leveler_times_[band].Add(extra));
  }
}

}  // namespace vexo::core

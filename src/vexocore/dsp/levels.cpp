#include "vexocore/dsp/levels.h"

#include <array>

namespace vexo::core {
namespace {

/// The coefficient that closes a distance by 60 dB in `steps` steps.
double SixtyDbIn(double steps) { return steps > 0 ? std::exp(std::log(0.001) / steps) : 0; }

}  // namespace

double convertTimeToAttack(double srate, double time_ms) noexcept {
  return SixtyDbIn(time_ms * srate * 7.9e-5);
}

double levTimeToAttack(double time_ms, double levlink) noexcept {
  return SixtyDbIn(2.6 * time_ms / MinMax(1, 4, levlink));
}

double calcLevRelease(double setting) noexcept { return std::pow(10, 0.06666 / (0.75 * setting)); }

double calcLimRelease(double time_ms) noexcept { return std::pow(10, 0.966 / time_ms); }

double calcDensitybase(double levatt) noexcept {
  struct Range {
    double from, offset_db;
  };
  static constexpr std::array<Range, 10> kRanges = {{{900, -28},
                                                     {800, -26.5},
                                                     {700, -26},
                                                     {600, -24.5},
                                                     {500, -23},
                                                     {300, -22},
                                                     {185, -20},
                                                     {75, -18},
                                                     {60, -16},
                                                     {8, -14}}};
  for (const Range& range : kRanges) {
    if (levatt >= range.from) return LogToLin(0.01 * levatt + range.offset_db);
  }
  return 1;
}

}  // namespace vexo::core

#include "vexocore/player/intro_gain.h"

#include <algorithm>
#include <cmath>

#include "libs/funcs/decibels.h"

namespace vexo::core {
namespace {

constexpr double kQuietIntroDb = -5;
constexpr double kCeiling = 0.98;

size_t PartsPerBlock(int stream_rate) {
  if (stream_rate == 192000) return 1;
  return stream_rate == 96000 ? 2 : 4;
}

}  // namespace

IntroGain::IntroGain(double intro_level_db, int stream_rate)
    : wanted_db_(intro_level_db <= kQuietIntroDb ? -intro_level_db / 2 : 0),
      parts_(PartsPerBlock(stream_rate)) {}

void IntroGain::Process(std::span<double> block, double max_gain_db) noexcept {
  const double gain = GainOfDb(std::min(wanted_db_, max_gain_db));
  const size_t part_values = block.size() / 2 / parts_ * 2;
  for (size_t i = 0; i < parts_; ++i) {
    const std::span part =
        block.subspan(i * part_values, i + 1 < parts_ ? part_values : std::dynamic_extent);
    double peak = 0;
    for (const double value : part) peak = std::max(peak, std::abs(value));
    if (peak * gain * limiter_ > kCeiling) limiter_ = kCeiling / (peak * gain);
    const double limited_gain = gain * limiter_;
    for (double& value : part) value *= limited_gain;
  }
}

}  // namespace vexo::core

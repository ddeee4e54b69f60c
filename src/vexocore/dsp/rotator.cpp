#include "vexocore/dsp/rotator.h"

namespace vexo::core {
namespace {

// π times the corner frequency of each section: 1982, 672, 199, 3843, 1141, 387 and 62 Hz.
constexpr std::array<double, 7> kCorners = {
    6227.687751707495, 2112.2553902645273, 626.6219324549434, 12072.279143039961,
    3584.064961593063, 1215.6118606274827, 193.28145832227364};

}  // namespace

Rotator::Rotator(double srate) noexcept
    : fade_frames_(static_cast<int>(srate / 20)), fade_step_(1.0 / fade_frames_) {
  for (size_t i = 0; i < sections_.size(); ++i) {
    const double t = std::tan(kCorners[i] / srate);
    const double c = (t - 1) / (t + 1);
    sections_[i].Set(c, 1, -c);
  }
}

}  // namespace vexo::core

#include "vexocore/dsp/stereo_plus.h"

namespace vexo::core {
namespace {

constexpr int kWindowBlocks = 376;  // 500 ms.
constexpr int kRideBlocks = 39;     // 50 ms.
constexpr int kWindowsPerMonoDecision = 5;
constexpr double kMonoRatio = 14;
constexpr double kSilence = DbToGain(-40);

}  // namespace

double formS(double sum, double difference, double sensitivity, double weight) noexcept {
  if (!std::isfinite(sum / difference)) return 0;
  double narrowness = sum / difference * weight;
  if (narrowness > 0.1) {
    // The cap lies far beyond full boost; it only keeps the power finite.
    narrowness = std::pow(5, 0.05 * std::min(narrowness, 2000.0)) - 0.908;
    narrowness = std::round(narrowness * 1e6) / 1e6;
  }
  return std::min(std::max(narrowness, 0.0) * std::max(sensitivity, 0.0) * 0.5, 1.0);
}

StereoPlus::StereoPlus(double srate)
    : mid_{.detector = EllipticBase(TIIRPassTypes::BPF, 6, srate, 2400, 1500), .weight = 2.6},
      high_{.detector = EllipticBase(TIIRPassTypes::HPF, 6, srate, 4000), .weight = 2.8},
      mid_low_pass_(FilterType::LPF, srate, 900, 0.707),
      mid_high_pass_(FilterType::HPF, srate, 4000, 0.707),
      high_low_pass_(FilterType::LPF, srate, 4000, 0.707) {}

void StereoPlus::Calculate() noexcept {
  if (bypass_ || !active_) {
    mid_.applied = high_.applied = 0;
    return;
  }
  if (++window_blocks_ == kWindowBlocks) CloseWindow();
  if (++ride_blocks_ == kRideBlocks) Ride();
  for (Region* region : {&mid_, &high_}) {
    region->applied = region->boost = MinMax(boost_min_, boost_max_, region->boost);
  }
}

void StereoPlus::CloseWindow() noexcept {
  window_blocks_ = 0;
  mid_.CloseWindow(sensitivity_);
  high_.CloseWindow(sensitivity_);
  if (++windows_ < kWindowsPerMonoDecision) return;

  for (Region* region : {&mid_, &high_}) {
    region->mono = region->narrowest > kMonoRatio && in_peak_ >= kSilence;
    region->narrowest = 0;
  }
  windows_ = 0;
  in_peak_ = 0;
}

void StereoPlus::Ride() noexcept {
  ride_blocks_ = 0;
  if (mid_.mono && high_.mono) {
    mid_.boost -= 0.01;
    high_.boost -= 0.01;
  }
  mid_.Ride();
  high_.Ride();
}

void StereoPlus::Region::CloseWindow(double sensitivity) noexcept {
  const double sum = peaks.Left(), difference = peaks.Right();
  target = formS(sum, difference, sensitivity, weight);
  narrowest = std::max(narrowest, sum / difference);
  peaks = {0, 0.001};
}

void StereoPlus::Region::Ride() noexcept {
  if (mono) return;
  if (target > boost) boost += 0.008;
  if (target <= boost) boost -= target < boost - 0.2 ? 0.008 : 0.004;
}

}  // namespace vexo::core

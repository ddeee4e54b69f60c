#include "vexocore/dsp/mod_fm.h"

#include <algorithm>
#include <numbers>

#include "vexocore/dsp/levels.h"

namespace vexo::core {
namespace {

constexpr int kUpsample = 4;
// With the images that the interpolator lets through, the pilot leaves at about 0.92. Not to be
// normalised: stations have set their pilot level with it.
constexpr double kUpsampleGain = kUpsample * 1.02;
// Only part of an overshoot is taken off, on purpose; the presets are voiced with it.
constexpr double kCorrection = 0.45;

}  // namespace

ModFm::ModFm(int frames, double srate, double threshold_db)
    : base_threshold_(LogToLin(std::min(threshold_db, 0.0) - 2)),
      threshold_(base_threshold_),
      interpolator_(FilterType::LPF, kUpsample * srate, 96000, 1.1),
      correction_high_pass_(FilterType::HPF, srate, 10, 1),
      pulse_(static_cast<size_t>(kUpsample * srate / 38000)),
      window_(2 * kUpsample * frames),
      overshoot_(window_.size()),
      delayed_composite_(frames),
      delayed_pilot_(frames) {
  for (size_t i = 0; i < pulse_.size(); ++i) {
    pulse_[i] = 0.5 * (1 - std::cos(2 * std::numbers::pi * i / pulse_.size()));
  }
}

void ModFm::SetSLevel(double db) noexcept {
  threshold_ = base_threshold_ * LogToLin(std::min(db, 0.0));
}

void ModFm::Process(std::span<double> mpx, std::span<double> pilot) noexcept {
  if (!active_) return;
  Upsample(mpx, pilot);
  CorrectPeaks();
  for (size_t i = 0; i < mpx.size(); ++i) {
    const double taken_off = correction_high_pass_.ProcessMono(mpx[i] - window_[kUpsample * i]);
    mpx[i] = (mpx[i] - taken_off) * DbToGain(2);
  }
  std::copy(window_.begin() + window_.size() / 2, window_.end(), window_.begin());
}

// Fills the newer half of the window, and leaves the older half's composite, as it was before any
// correction, in `mpx`. The pilot needs nothing more than its delay from here.
void ModFm::Upsample(std::span<double> mpx, std::span<double> pilot) noexcept {
  Filter18 interpolator = interpolator_;
  auto out = window_.begin() + window_.size() / 2;
  for (size_t i = 0; i < mpx.size(); ++i) {
    const Stereo kept =
        interpolator.Process(Stereo(mpx[i] * DbToGain(-1), pilot[i]) * kUpsampleGain);
    *out++ = kept.Left();
    mpx[i] = std::exchange(delayed_composite_[i], kept.Left());
    pilot[i] = std::exchange(delayed_pilot_[i], kept.Right());
    for (int k = 1; k < kUpsample; ++k) *out++ = interpolator.Process({}).Left();
  }
  interpolator_ = interpolator;
}

// Starts where the last call had to stop for want of room for a whole pulse.
void ModFm::CorrectPeaks() noexcept {
  const size_t half_pulse = pulse_.size() / 2;
  const size_t first = window_.size() / 2 - half_pulse + 1, end = window_.size() - half_pulse;
  const double threshold = threshold_;
  for (size_t i = first - 1; i <= end; ++i) {
    overshoot_[i] = window_[i] - std::min(std::max(window_[i], -threshold), threshold);
  }

  for (size_t i = first; i < end; ++i) {
    const double excess = std::abs(overshoot_[i]);
    if (!(excess > std::abs(overshoot_[i - 1]) && excess > std::abs(overshoot_[i + 1]))) continue;
    if (const double ratio = threshold / std::abs(window_[i]); ratio < 1) {
      clip_ = std::max(ratio, 0.01);
    }
    for (size_t j = 0; j < pulse_.size(); ++j) {
      window_[i + j - half_pulse] -= pulse_[j] * overshoot_[i] * kCorrection;
    }
  }
}

}  // namespace vexo::core

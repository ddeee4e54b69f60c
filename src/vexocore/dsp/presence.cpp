#include "vexocore/dsp/presence.h"

#include <utility>

namespace vexo::core {
namespace {

constexpr double kFirstSplitHz = 6000;
constexpr double kRelease = DbToGain(0.1932);

}  // namespace

Presence::Presence(double srate, double threshold_db)
    : low_end_(FilterType::LPF, srate, kFirstSplitHz),
      high_end_(FilterType::HPF, srate, kFirstSplitHz),
      out_filter_(TIIRPassTypes::LPF, 6, srate, 16000),
      attack_(convertTimeToAttack(srate, 0.3)) {
  SetThreshold(threshold_db);
}

void Presence::SetThreshold(double threshold_db) noexcept {
  limit_threshold_ = LogToLin(threshold_db - 6);
  clip_threshold_ = LogToLin(threshold_db - 5);
}

void Presence::SetFreq(double frequency) noexcept {
  low_end_.SetFreq(frequency);
  high_end_.SetFreq(frequency);
}

void Presence::Release() noexcept { level_ = Released(level_, kRelease); }

double Presence::GetClip() noexcept {
  return std::max(std::exchange(clip_, 1.0) * std::exchange(lowest_level_, 1.0), 0.3);
}

}  // namespace vexo::core

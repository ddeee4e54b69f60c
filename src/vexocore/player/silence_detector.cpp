#include "vexocore/player/silence_detector.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "libs/funcs/decibels.h"

namespace vexo::core {
namespace {

// The cross-fade, per tick: what comes is there almost at once, what goes sinks by 0.7 dB.
constexpr double kPlayerRise = 0.35;
constexpr double kInputRise = 0.5;
const double kFadeOut = GainOfDb(-0.7);

constexpr double kPlayerGone = 0.01;
constexpr double kInputGone = 1e-9;

double Sink(double gain, double gone) { return gain * kFadeOut < gone ? 0 : gain * kFadeOut; }

}  // namespace

void SilenceDetector::SetThreshold(double db) { threshold_ = GainOfDb(-std::abs(db)); }

void SilenceDetector::NotePeak(double peak) noexcept {
  for (double held = peak_; peak > held && !peak_.compare_exchange_weak(held, peak);) {
  }
}

std::optional<bool> SilenceDetector::Tick(bool has_tracks) {
  const double level = MeasureLevel();
  const bool watching = enabled_ && has_tracks;
  if (!watching && !players_run_ && silent_ticks_ == 0) return std::nullopt;

  const bool silent = watching && level < threshold_;
  silent_ticks_ = silent ? silent_ticks_ + 1 : 0;
  fading_in_ = silent && (fading_in_ || silent_ticks_ > wait_ticks_);
  // A pause during the return holds both gains until it has lasted long enough again.
  if (fading_in_) FadeToPlayer();
  if (!silent) FadeToProgramme();
  return silent;
}

void SilenceDetector::Resume() {
  fading_in_ = true;
  players_run_ = true;
  input_gain_ = 0;
  player_gain_ = 1;
}

/// The RMS of the last second's peaks.
double SilenceDetector::MeasureLevel() {
  const double peak = peak_.exchange(0);
  squared_peaks_[next_peak_] = peak * peak;
  next_peak_ = (next_peak_ + 1) % squared_peaks_.size();
  return std::sqrt(std::accumulate(squared_peaks_.begin(), squared_peaks_.end(), 0.0) /
                   squared_peaks_.size());
}

void SilenceDetector::FadeToPlayer() {
  players_run_ = true;
  input_gain_ = Sink(input_gain_, kInputGone);
  player_gain_ = std::min(player_gain_ + kPlayerRise, 1.0);
}

void SilenceDetector::FadeToProgramme() {
  input_gain_ = std::min(input_gain_ + kInputRise, 1.0);
  player_gain_ = Sink(player_gain_, kPlayerGone);
  // Ending only with the input fully back: once detection is off, no further tick would raise it.
  if (player_gain_ == 0 && input_gain_ == 1) players_run_ = false;
}

}  // namespace vexo::core

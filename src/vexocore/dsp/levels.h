#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vexocore/dsp/stereo.h"

// Levels, peaks and time constants. Full scale is 1.
namespace vexo::core {

inline double LogToLin(double db) noexcept { return std::pow(10.0, 0.05 * db); }
inline double LinToLog(double gain) noexcept { return 20 * std::numbers::log10e * std::log(gain); }

/// `LogToLin` for constants.
consteval double DbToGain(double db) {
  const long double exponent = (db < 0 ? -db : db) * std::numbers::ln10_v<long double> / 20;
  long double sum = 1, term = 1;
  for (int n = 1; n < 100; ++n) {
    term *= exponent / n;
    sum += term;
  }
  return static_cast<double>(db < 0 ? 1 / sum : sum);
}

/// The larger magnitude of a frame.
inline double Max2(Stereo frame) noexcept { return Abs(frame).Larger(); }

/// Carries a running peak over one more frame.
inline double topValS(double peak, Stereo frame) noexcept { return std::max(peak, Max2(frame)); }

/// As `std::clamp`, but defined when the limits cross, as two settings may: `low` is tried first.
constexpr double MinMax(double low, double high, double value) noexcept {
  return value < low ? low : value > high ? high : value;
}

/// Cuts the frame off at ±`refclip`, and lowers `clip` to the gain that this amounts to.
inline Stereo ClipOvershoot(Stereo frame, double& clip, double refclip) noexcept {
  const double peak = Max2(frame);
  if (!(peak > refclip)) return frame;
  clip = std::min(clip, refclip / peak);
  return HardClip(frame, refclip);
}

/// One step of a gain rider: keeps the fraction `attack` of the way from `target` to `current`.
constexpr double calcAttack(double target, double current, double attack) noexcept {
  return target == current || attack == 0 ? target : target + (current - target) * attack;
}

/// One step of a release: `gain` grows by `factor`, up to 1.
constexpr double Released(double gain, double factor) noexcept {
  return std::min(gain * factor, 1.0);
}

/// The attack coefficient per sample for a time setting; 0, a jump, for no time.
double convertTimeToAttack(double srate, double time_ms) noexcept;

/// The attack coefficient per block of a band's leveller; `levlink`, 1 to 4, speeds it up.
double levTimeToAttack(double time_ms, double levlink) noexcept;

/// The release factors per block of a leveller and of a limiter.
double calcLevRelease(double setting) noexcept;
double calcLimRelease(double time_ms) noexcept;

/// The gain that makes up for the leveller's attack setting in bands 2 to 5.
double calcDensitybase(double levatt) noexcept;

}  // namespace vexo::core

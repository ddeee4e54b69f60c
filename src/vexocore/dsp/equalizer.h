#pragma once

#include "vexocore/dsp/sections.h"

namespace vexo::core {

/// One parametric band; a cut mirrors the boost of the same size. While it is off or at 0 dB the
/// input passes untouched. Every setter is quick enough for the audio thread.
class Equalizer {
 public:
  Equalizer() = default;
  Equalizer(double frequency, double q, double gain_db, double srate, bool active) noexcept {
    SetParam(active, frequency, q, gain_db, srate);
  }

  void SetParam(bool active, double frequency, double q, double gain_db, double srate) noexcept;
  void SetFrequency(double frequency) noexcept {
    SetParam(active_, frequency, q_, gain_db_, srate_);
  }
  void SetQ(double q) noexcept { SetParam(active_, frequency_, q, gain_db_, srate_); }
  void SetGain(double gain_db) noexcept { SetParam(active_, frequency_, q_, gain_db, srate_); }
  void SetActive(bool on) noexcept { active_ = on; }

  BiquadCoefficients Coefficients() const noexcept;

  Stereo Process(Stereo x) noexcept { return active_ && gain_db_ != 0 ? section_.Process(x) : x; }

 private:
  bool active_ = false;
  double frequency_ = 1000, q_ = 1, gain_db_ = 0, srate_ = 48000;
  DirectBiquad section_;
};

}  // namespace vexo::core

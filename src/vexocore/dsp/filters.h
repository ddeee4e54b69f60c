#pragma once

#include <array>

#include "vexocore/dsp/sections.h"

// The filters of fixed design, named after their slope in dB per octave. Frequencies are in Hz.
// None allocates, and every setter is quick enough for the audio thread.
namespace vexo::core {

/// A first-order low- or high-pass with a gain. The two at one corner add up to their input.
class Filter6 {
 public:
  Filter6(FilterType type, double srate, double frequency, double gain_db = 0) noexcept;

  void SetFreq(double frequency) noexcept { section_.SetPass(type_, srate_, frequency); }
  void SetGain(double gain_db) noexcept;

  Stereo Process(Stereo x) noexcept { return section_.Process(x) * gain_; }

 private:
  FilterType type_;
  double srate_;
  double gain_;
  FirstOrder section_;
};

/// A second-order low- or high-pass.
class Filter12 {
 public:
  Filter12(FilterType type, double srate, double frequency, double q) noexcept;

  void SetFreq(double frequency) noexcept;

  Stereo Process(Stereo x) noexcept { return section_.Process(x); }

 private:
  FilterType type_;
  double srate_, q_;
  Biquad section_;
};

/// A third-order low- or high-pass: a second-order section of quality `q`, then a first-order one.
class Filter18 {
 public:
  Filter18(FilterType type, double srate, double frequency, double q) noexcept
      : second_(type, srate, frequency, q), type_(type), srate_(srate) {
    first_.SetPass(type, srate, frequency);
  }

  void SetFreq(double frequency) noexcept {
    second_.SetFreq(frequency);
    first_.SetPass(type_, srate_, frequency);
  }

  Stereo Process(Stereo x) noexcept { return first_.Process(second_.Process(x)); }
  double ProcessMono(double x) noexcept { return Process(Stereo(x)).Left(); }

 private:
  Filter12 second_;
  FirstOrder first_;
  FilterType type_;
  double srate_;
};

/// Second-order low- or high-passes at one corner in series, each with its own quality.
template <size_t kSections>
class BiquadCascade {
 public:
  BiquadCascade(FilterType type, double srate, double frequency,
                const std::array<double, kSections>& q) noexcept {
    for (size_t i = 0; i < kSections; ++i) {
      sections_[i].Set(BiquadCoefficients::Pass(type, srate, frequency, q[i]));
    }
  }

  Stereo Process(Stereo x) noexcept {
    for (Biquad& section : sections_) x = section.Process(x);
    return x;
  }
  double ProcessMono(double x) noexcept { return Process(Stereo(x)).Left(); }

 private:
  std::array<Biquad, kSections> sections_;
};

using Filter24 = BiquadCascade<2>;
using Filter48 = BiquadCascade<4>;

/// A second-order low- or high-pass for detectors, set by its damping: √2 is flat.
class FP {
 public:
  FP(FilterType type, double srate, double frequency, double damping) noexcept {
    SetDF(type, srate, frequency, damping);
  }

  void SetDF(FilterType type, double srate, double frequency, double damping) noexcept;

  Stereo ProcessDF(Stereo x) noexcept { return section_.Process(x); }

 private:
  DirectBiquad section_;
};

/// A second-order low shelf (`LPF`) or high shelf (`HPF`), active at first.
class FilterShelf {
 public:
  FilterShelf(FilterType type, double srate, double frequency, double gain_db) noexcept;

  void SetFreq(double frequency) noexcept;
  void SetGain(double gain_db) noexcept;
  void SetActive(bool on) noexcept { active_ = on; }

  BiquadCoefficients Coefficients() const noexcept;

  Stereo Process(Stereo x) noexcept { return active_ ? section_.Process(x) : x; }

 private:
  FilterType type_;
  double srate_, frequency_, gain_db_;
  bool active_ = true;
  Biquad section_;
};

/// A narrow cut of 60 dB, 1.5 % below `frequency`.
class NotchFilter {
 public:
  NotchFilter(double srate, double frequency, double q) noexcept;

  double ProcessMono(double x) noexcept { return section_.Process(Stereo(x)).Left(); }

 private:
  Biquad section_;
};

/// Pre-emphasis of 50 or 75 µs, levelling off toward a corner `ft` that depends on the rate. Any
/// other time constant is flat.
class Preemp {
 public:
  Preemp(int microseconds, double srate) noexcept;

  /// Both clear the state; `SetFt` only when the corner changes.
  void SetPre(int microseconds) noexcept;
  void SetFt(double ft) noexcept;

  Stereo Process(Stereo x) noexcept { return section_.Process(x); }

 private:
  double srate_, ft_;
  int microseconds_;
  FirstOrder section_;
};

}  // namespace vexo::core

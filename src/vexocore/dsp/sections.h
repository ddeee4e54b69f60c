#pragma once

#include "vexocore/dsp/stereo.h"

// The first- and second-order sections that the filters are made of. New coefficients keep a
// section's state, so it can be retuned on air.
namespace vexo::core {

/// Which side of its corner a filter passes, or a shelf lifts.
enum class FilterType { LPF, HPF };

// A damaged preset can hold values that would leave a NaN in a filter for good. These replace
// just those, and every setter goes through them.
double UsableFrequency(double frequency, double srate) noexcept;
double UsableQ(double q) noexcept;
/// Far beyond any gain that the controls offer, and far below one whose factor overflows.
double UsableGainDb(double gain_db) noexcept;

/// tan(π · frequency / srate): the corner as the bilinear transform needs it.
double Prewarp(double frequency, double srate) noexcept;

/// (A0 + A1 z⁻¹ + A2 z⁻²) / (1 + B1 z⁻¹ + B2 z⁻²).
struct BiquadCoefficients {
  double A0 = 1, A1 = 0, A2 = 0;
  double B1 = 0, B2 = 0;

  static BiquadCoefficients Pass(FilterType type, double srate, double frequency,
                                 double q) noexcept;

  /// A bell whose gain at `frequency` is `zero_damping` / `pole_damping`.
  static BiquadCoefficients Bell(double srate, double frequency, double q, double zero_damping,
                                 double pole_damping) noexcept;

  double ResponseDb(double frequency, double srate) const noexcept;
};

/// Coefficients spread over both channels, ready to multiply a frame.
struct StereoCoefficients {
  StereoCoefficients(const BiquadCoefficients& c = {}) noexcept
      : a0(c.A0), a1(c.A1), a2(c.A2), b1(c.B1), b2(c.B2) {}

  Stereo a0, a1, a2, b1, b2;
};

/// The last two values of a signal.
struct History {
  void Push(Stereo value) noexcept {
    older = newer;
    newer = value;
  }

  Stereo newer, older;
};

/// One step of direct form I; the caller pushes the input and the result.
inline Stereo DirectFormStep(const StereoCoefficients& c, Stereo x, const History& in,
                             const History& out) noexcept {
  // The input comes in last, so that in a cascade each section can start before the one ahead ends.
  return c.a1 * in.newer + c.a2 * in.older - c.b2 * out.older - c.b1 * out.newer + c.a0 * x;
}

/// A second-order section in direct form I.
class DirectBiquad {
 public:
  void Set(const BiquadCoefficients& coefficients) noexcept { c_ = coefficients; }

  Stereo Process(Stereo x) noexcept {
    const Stereo y = DirectFormStep(c_, x, in_, out_);
    in_.Push(x);
    out_.Push(y);
    return y;
  }

 private:
  StereoCoefficients c_;
  History in_, out_;
};

/// A second-order section in transposed direct form II.
class Biquad {
 public:
  void Set(const BiquadCoefficients& coefficients) noexcept { c_ = coefficients; }

  Stereo Process(Stereo x) noexcept {
    const Stereo y = c_.a0 * x + z1_;
    z1_ = c_.a1 * x + z2_ - c_.b1 * y;
    z2_ = c_.a2 * x - c_.b2 * y;
    return y;
  }

 private:
  StereoCoefficients c_;
  Stereo z1_, z2_;
};

/// y = a0 · x + a1 · (the last x) + b1 · (the last y).
class FirstOrder {
 public:
  void Set(double a0, double a1, double b1) noexcept {
    a0_ = Stereo(a0);
    a1_ = Stereo(a1);
    b1_ = Stereo(b1);
  }

  void SetPass(FilterType type, double srate, double frequency) noexcept;

  Stereo Process(Stereo x) noexcept {
    y_ = a0_ * x + a1_ * x_ + b1_ * y_;
    x_ = x;
    return y_;
  }

 private:
  Stereo a0_, a1_, b1_;
  Stereo x_, y_;
};

}  // namespace vexo::core

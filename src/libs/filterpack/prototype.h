#pragma once

#include <array>

namespace vexo::filterpack {

/// The families of analog low-pass prototypes, and what `beta` means for each.
enum class TIIRFilterTypes {
  BUTTERWORTH,
  GAUSSIAN,
  BESSEL,
  ADJGAUSS,       // -1 (Gauss) to 1 (Butterworth), in steps of 0.05.
  CHEBYSHEV,      // Pass-band ripple: 0 to 1 dB, in steps of 0.1.
  INVERSE_CHEBY,  // Stop-band attenuation: 10 to 100 dB, in steps of 5.
  // Stop-band attenuation: 40 to 100 dB, in steps of 5. The name gives the pass-band ripple in
  // hundredths of a decibel; that of ELLIPTIC_00 is 0.001 dB.
  ELLIPTIC_00,
  ELLIPTIC_02,
  ELLIPTIC_04,
  ELLIPTIC_06,
  ELLIPTIC_08,
  ELLIPTIC_10,
  ELLIPTIC_12,
  ELLIPTIC_14,
  ELLIPTIC_16,
  ELLIPTIC_18,
  ELLIPTIC_20,
};

inline constexpr int kMaxPoles = 10;

/// (D s² + E s + F) / (A s² + B s + C); of the first order when A and D are 0.
struct SPlaneFactor {
  double A = 0, B = 0, C = 0;
  double D = 0, E = 0, F = 1;
};

/// An analog low-pass as a product of factors: the first-order one, if any, then the others by
/// rising quality. With each at unit gain at 0 Hz, the whole passes half the power at 1 rad/s.
struct TSPlaneCoeff {
  std::array<SPlaneFactor, kMaxPoles / 2> Factors;
  int NumSections = 0;
  bool AllPole = true;
};

/// Computes a prototype. `poles` is limited to 2 .. 10 (elliptic: 4 .. 10), and `beta` goes to the
/// family's nearest step.
TSPlaneCoeff GetSPlaneCoefficients(TIIRFilterTypes family, int poles, double beta);

}  // namespace vexo::filterpack

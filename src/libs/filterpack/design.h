#pragma once

#include <array>

#include "libs/filterpack/prototype.h"

namespace vexo::filterpack {

/// What a design lets through.
enum class TIIRPassTypes { LPF, HPF, BPF, NOTCH };

/// (b0 + b1 z⁻¹ + b2 z⁻²) / (1 + a1 z⁻¹ + a2 z⁻²).
struct IIRSection {
  double b0 = 0, b1 = 0, b2 = 0;
  double a1 = 0, a2 = 0;
};

/// A digital filter as a cascade of sections.
struct TIIRCoeff {
  std::array<IIRSection, kMaxPoles> Sections;
  int NumSections = 0;
};

/// The bilinear transform of a prototype. `omega_c` is the corner or the centre and `bw` the width
/// of a band, both as fractions of half the sample rate. Quick, and allocates nothing.
TIIRCoeff CalcIIRFilterCoeff(const TSPlaneCoeff& prototype, TIIRPassTypes pass, double omega_c,
                             double bw) noexcept;

/// The same, from a prototype computed on the way.
TIIRCoeff CalcIIRFilterCoeff(TIIRFilterTypes family, double beta, TIIRPassTypes pass, int poles,
                             double omega_c, double bw);

}  // namespace vexo::filterpack

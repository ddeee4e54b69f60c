#include "libs/filterpack/design.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "libs/filterpack/roots.h"

namespace vexo::filterpack {
namespace {

using enum TIIRPassTypes;
using std::numbers::pi;

/// A polynomial in z⁻¹ of order 4 at most, the constant first.
using Polynomial = std::array<double, 5>;

/// What takes the place of s: `over` / `under`.
struct Substitution {
  Polynomial over, under;
};

Substitution SubstitutionFor(TIIRPassTypes pass, double t, double omega_c, double bw) {
  if (pass == LPF) return {{2, -2}, {t, t}};
  if (pass == HPF) return {{t, t}, {2, -2}};
  const double q = omega_c / bw / (0.8 * std::tan(std::min(1 + omega_c, 1.95) * pi / 4));
  const Polynomial resonance = {q * (t * t + 4), q * (2 * t * t - 8), q * (t * t + 4)};
  const Polynomial band_edges = {2 * t, 0, -2 * t};
  return pass == BPF ? Substitution{resonance, band_edges} : Substitution{band_edges, resonance};
}

/// `scale` · (b s + c), cleared of its fraction.
Polynomial Linear(const Substitution& s, double b, double c, double scale) {
  Polynomial result{};
  for (int i = 0; i < 3; ++i) result[i] = scale * (b * s.over[i] + c * s.under[i]);
  return result;
}

/// `scale` · (a s² + b s + c), cleared of its fraction.
Polynomial Quadratic(const Substitution& s, double a, double b, double c, double scale) {
  const Polynomial rest = Linear(s, b, c, scale);
  Polynomial result{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      result[i + j] += scale * a * s.over[i] * s.over[j] + rest[i] * s.under[j];
    }
  }
  return result;
}

std::array<Polynomial, 2> SplitInQuadratics(const Polynomial& p) {
  const auto roots = QuadCubicRoots(std::array{p[4], p[3], p[2], p[1], p[0]}).Values;
  const double scale = std::copysign(std::sqrt(std::abs(p[4])), p[4]);
  const auto quadratic = [&](Complex a, Complex b) {
    return Polynomial{scale * (a * b).real(), -scale * (a + b).real(), scale};
  };
  return {quadratic(roots[0], roots[1]), quadratic(roots[2], roots[3])};
}

void Append(TIIRCoeff& design, const Polynomial& b, const Polynomial& a) {
  design.Sections[design.NumSections++] = {b[0] / a[0], b[1] / a[0], b[2] / a[0], a[1] / a[0],
                                           a[2] / a[0]};
}

}  // namespace

TIIRCoeff CalcIIRFilterCoeff(const TSPlaneCoeff& prototype, TIIRPassTypes pass, double omega_c,
                             double bw) noexcept {
  const double t = 2 * std::tan(pi / 2 * omega_c);
  const Substitution s = SubstitutionFor(pass, t, omega_c, bw);

  TIIRCoeff design;
  for (int k = 0; k < prototype.NumSections; ++k) {
    // Scaling the numerator by C and the denominator by F gives every section unit gain.
    const auto [A, B, C, D, E, F] = prototype.Factors[k];
    if (A == 0 && D == 0) {
      Append(design, Linear(s, E, F, C), Linear(s, B, C, F));
      continue;
    }
    Polynomial b = Quadratic(s, D, E, F, C), a = Quadratic(s, A, B, C, F);
    if (pass == LPF || pass == HPF) {
      Append(design, b, a);
      continue;
    }
    // Around a quarter of the sample rate the odd powers all but vanish and upset the solver.
    if (std::abs(t - 2) < 0.0005) a[1] = a[3] = b[1] = b[3] = 0;
    std::array<Polynomial, 2> zeros = SplitInQuadratics(b), poles = SplitInQuadratics(a);
    if (pass == BPF && prototype.AllPole) zeros[0][1] = zeros[1][1] = 0;
    Append(design, zeros[0], poles[0]);
    Append(design, zeros[1], poles[1]);
  }
  return design;
}

TIIRCoeff CalcIIRFilterCoeff(TIIRFilterTypes family, double beta, TIIRPassTypes pass, int poles,
                             double omega_c, double bw) {
  return CalcIIRFilterCoeff(GetSPlaneCoefficients(family, poles, beta), pass, omega_c, bw);
}

}  // namespace vexo::filterpack

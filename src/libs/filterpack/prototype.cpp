#include "libs/filterpack/prototype.h"

#include <algorithm>
#include <cmath>

#include "libs/filterpack/families.h"

namespace vexo::filterpack {
namespace {

using enum TIIRFilterTypes;

constexpr double kLeastRippleDb = 0.001;

/// The nearest step within the range; of two that are equally near, the lower.
double NearestStep(double beta, double min, double max, double step) {
  const double steps = (std::clamp(beta, min, max) - min) / step;
  return min + step * std::ceil(steps - 1 / 1.9999);
}

PolesAndZeros EllipticFamily(TIIRFilterTypes family, int poles, double beta) {
  const int rank = static_cast<int>(family) - static_cast<int>(ELLIPTIC_00);
  // From 9 poles on, the families with a ripple in their name are one design.
  const double ripple_db = rank == 0 ? kLeastRippleDb : poles >= 9 ? 0.01 : 0.02 * rank;
  // The stop band is 1 dB short of its nominal depth; the processor's filters are voiced so.
  return Elliptic(std::max(poles, 4), ripple_db, NearestStep(beta, 40, 100, 5) - 1);
}

PolesAndZeros Family(TIIRFilterTypes family, int poles, double beta) {
  switch (family) {
    case BUTTERWORTH:
      return Butterworth(poles);
    case GAUSSIAN:
      return Gauss(poles, 1);
    case BESSEL:
      return Bessel(poles);
    case ADJGAUSS:
      return Gauss(poles, (1 - NearestStep(beta, -1, 1, 0.05)) / 2);
    case CHEBYSHEV:
      return Chebyshev(poles, std::max(NearestStep(beta, 0, 1, 0.1), kLeastRippleDb));
    case INVERSE_CHEBY:
      return InverseChebyshev(poles, NearestStep(beta, 10, 100, 5));
    default:
      return EllipticFamily(family, poles, beta);
  }
}

/// 1 for a real pole, less the more it rings.
double Damping(Complex pole) { return -pole.real() / std::abs(pole); }

/// The factors with all frequencies divided by `corner`. Both lists are in their final order.
TSPlaneCoeff Factorise(const PolesAndZeros& roots, double corner) {
  TSPlaneCoeff result{.AllPole = roots.zeros.empty()};
  auto zero = roots.zeros.begin();
  for (const Complex natural : roots.poles) {
    const Complex pole = natural / corner;
    SPlaneFactor& factor = result.Factors[result.NumSections++];
    if (Damping(pole) > 1 - 1e-12) {
      factor = {0, 1, -pole.real()};
    } else if (result.AllPole) {
      factor = {1, -2 * pole.real(), std::norm(pole)};
    } else {
      factor = {1, -2 * pole.real(), std::norm(pole), 1, 0, std::pow(*zero++ / corner, 2)};
    }
  }
  return result;
}

double HalfPowerFrequency(const TSPlaneCoeff& prototype) {
  double passed = 1e-3, stopped = 1e3;
  for (int halving = 0; halving < 60; ++halving) {
    const double omega = std::sqrt(passed * stopped);
    const Complex s(0, omega);
    double power = 1;
    for (int k = 0; k < prototype.NumSections; ++k) {
      const auto [A, B, C, D, E, F] = prototype.Factors[k];
      power *= std::norm(((D * s + E) * s + F) / ((A * s + B) * s + C) * (C / F));
    }
    (power > 0.5 ? passed : stopped) = omega;
  }
  return passed;
}

}  // namespace

TSPlaneCoeff GetSPlaneCoefficients(TIIRFilterTypes family, int poles, double beta) {
  PolesAndZeros roots = Family(family, std::clamp(poles, 2, kMaxPoles), beta);
  std::ranges::sort(roots.poles, std::greater(), Damping);
  std::ranges::sort(roots.zeros);
  return Factorise(roots, HalfPowerFrequency(Factorise(roots, 1)));
}

}  // namespace vexo::filterpack

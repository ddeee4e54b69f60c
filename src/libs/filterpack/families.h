#pragma once

#include <vector>

#include "libs/filterpack/roots.h"

// The poles and zeros of the classic low-pass families, each at its own natural scale.
namespace vexo::filterpack {

/// The poles of the left half-plane, of each conjugate pair only one, and the frequencies of the
/// pairs of zeros on the imaginary axis; both in any order.
struct PolesAndZeros {
  std::vector<Complex> poles;
  std::vector<double> zeros;
};

PolesAndZeros Butterworth(int order);
PolesAndZeros Bessel(int order);

/// The power response is 1 / (1 + Σ ω^2k / k!), the series of the Gaussian bell up to k = `order`.
/// `weight` scales all terms of the sum but the last: 1 is Gauss's filter, 0 Butterworth's.
PolesAndZeros Gauss(int order, double weight);

PolesAndZeros Chebyshev(int order, double ripple_db);
PolesAndZeros InverseChebyshev(int order, double attenuation_db);
PolesAndZeros Elliptic(int order, double ripple_db, double attenuation_db);

}  // namespace vexo::filterpack

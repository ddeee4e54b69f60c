#include "libs/filterpack/families.h"

#include <array>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

namespace vexo::filterpack {
namespace {

using std::numbers::pi;

constexpr Complex kJ(0, 1);

/// The ε of a power response 1 / (1 + ε²) that is `db` down.
double Epsilon(double db) { return std::sqrt(std::expm1(db * std::numbers::ln10 / 10)); }

/// Where pole `i` lies between the imaginary axis, 0, and the real axis, 1.
double PolePlace(int i, int order) { return (2.0 * i + 1) / order; }

PolesAndZeros PolesOnEllipse(int order, double real_radius, double imaginary_radius) {
  PolesAndZeros result;
  for (int i = 0; 2 * i < order; ++i) {
    const double angle = PolePlace(i, order) * pi / 2;
    result.poles.emplace_back(-real_radius * std::sin(angle), imaginary_radius * std::cos(angle));
  }
  return result;
}

PolesAndZeros EquiripplePoles(int order, double epsilon) {
  const double spread = std::asinh(1 / epsilon) / order;
  return PolesOnEllipse(order, std::sinh(spread), std::cosh(spread));
}

std::vector<Complex> OneOfEachPair(std::vector<Complex> roots) {
  std::erase_if(roots, [](Complex root) { return root.imag() < -1e-9 * std::abs(root); });
  return roots;
}

double Complement(double modulus) { return std::sqrt((1 - modulus) * (1 + modulus)); }

double ArithmeticGeometricMean(double a, double b) {
  for (int i = 0; i < 12; ++i) std::tie(a, b) = std::pair((a + b) / 2, std::sqrt(a * b));
  return a;
}

/// The degree equation: how sharp a filter of this order and discrimination can be. Solved through
/// the nome, which stays accurate for the tiny discriminations of deep stop bands.
double Selectivity(int order, double discrimination) {
  const double period_ratio = ArithmeticGeometricMean(1, Complement(discrimination)) /
                              ArithmeticGeometricMean(1, discrimination);
  const double nome = std::exp(-pi * period_ratio / order);
  double theta2 = 0, theta3 = -1;
  for (int n = 0; n < 12; ++n) {
    theta2 += 2 * std::pow(nome, (n + 0.5) * (n + 0.5));
    theta3 += 2 * std::pow(nome, n * n);
  }
  return std::pow(theta2 / theta3, 2);
}

/// Jacobi's elliptic functions by Landen's transformation, with arguments in quarter periods.
class Jacobi {
 public:
  explicit Jacobi(double modulus) {
    for (double& k : moduli_) {
      k = modulus;
      modulus = std::pow(modulus / (1 + Complement(modulus)), 2);
    }
  }

  Complex Cd(Complex u) const {
    Complex w = std::cos(u * (pi / 2));
    for (size_t i = moduli_.size() - 1; i > 0; --i) {
      w = (1 + moduli_[i]) * w / (1.0 + moduli_[i] * w * w);
    }
    return w;
  }

  /// The v for which sn(jv) = jx.
  double ImaginaryArcSn(double x) const {
    for (size_t i = 1; i < moduli_.size(); ++i) {
      x = 2 * x / ((1 + moduli_[i]) * (1 + std::hypot(1.0, moduli_[i - 1] * x)));
    }
    return std::asinh(x) * 2 / pi;
  }

 private:
  std::array<double, 10> moduli_;
};

}  // namespace

PolesAndZeros Butterworth(int order) { return PolesOnEllipse(order, 1, 1); }

PolesAndZeros Bessel(int order) {
  std::vector<double> polynomial = {1};
  for (int k = 1; k <= order; ++k) {
    polynomial.push_back(polynomial.back() * (order + k) * (order - k + 1) / (2 * k));
  }
  return {OneOfEachPair(PolynomialRoots(polynomial))};
}

PolesAndZeros Gauss(int order, double weight) {
  std::vector<double> in_omega_squared(order + 1, 1.0);
  double factorial = 1;
  for (int k = 1; k <= order; ++k) {
    factorial *= k;
    in_omega_squared[order - k] = (k < order ? weight : 1) / factorial;
  }
  std::vector<Complex> poles = PolynomialRoots(in_omega_squared);
  for (Complex& pole : poles) pole = -std::sqrt(-pole);
  return {OneOfEachPair(poles)};
}

PolesAndZeros Chebyshev(int order, double ripple_db) {
  return EquiripplePoles(order, Epsilon(ripple_db));
}

PolesAndZeros InverseChebyshev(int order, double attenuation_db) {
  PolesAndZeros result = EquiripplePoles(order, 1 / Epsilon(attenuation_db));
  for (Complex& pole : result.poles) pole = 1.0 / pole;
  for (int i = 0; i < order / 2; ++i) {
    result.zeros.push_back(1 / std::cos(PolePlace(i, order) * pi / 2));
  }
  return result;
}

PolesAndZeros Elliptic(int order, double ripple_db, double attenuation_db) {
  const double discrimination = Epsilon(ripple_db) / Epsilon(attenuation_db);
  const double selectivity = Selectivity(order, discrimination);
  const double spread = Jacobi(discrimination).ImaginaryArcSn(1 / Epsilon(ripple_db)) / order;
  const Jacobi jacobi(selectivity);

  PolesAndZeros result;
  for (int i = 0; 2 * i < order; ++i) {
    const double u = PolePlace(i, order);
    result.poles.push_back(kJ * jacobi.Cd(u - kJ * spread));
    if (i < order / 2) result.zeros.push_back(1 / (selectivity * jacobi.Cd(u).real()));
  }
  return result;
}

}  // namespace vexo::filterpack

#pragma once

#include <array>
#include <complex>
#include <span>
#include <vector>

// The roots of polynomials with real coefficients, which are given from the highest power down.
namespace vexo::filterpack {

using Complex = std::complex<double>;

/// Of x² + b x + c; the larger root, or the one above the real axis, first.
std::array<Complex, 2> QuadRoots(double b, double c) noexcept;

/// Of x³ + a x² + b x + c; a conjugate pair comes first.
std::array<Complex, 3> CubicRoots(double a, double b, double c) noexcept;

/// Of x⁴ + a x³ + b x² + c x + d; the first two and the last two each make a real quadratic.
std::array<Complex, 4> BiQuadRoots(double a, double b, double c, double d) noexcept;

/// What `QuadCubicRoots` found. The places beyond `Order` hold 0.
struct Roots {
  std::array<Complex, 4> Values;
  int Order = 0;
};

/// Solves a polynomial of order 2 to 4 in closed form, after dropping the vanishing coefficients
/// at both its ends. Any other order is reported on standard output and has no roots.
Roots QuadCubicRoots(std::span<const double> coefficients) noexcept;

/// Solves a polynomial of any order, whose roots must be distinct, by iteration.
std::vector<Complex> PolynomialRoots(std::span<const double> coefficients);

}  // namespace vexo::filterpack

#include "libs/filterpack/roots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace vexo::filterpack {
namespace {

using std::numbers::pi;
using std::numbers::sqrt3;

constexpr double kTiny = 0x1p-50;

double Snapped(double value) { return std::abs(value) < kTiny ? 0 : value; }

double LargestRealRoot(const std::array<Complex, 3>& roots) {
  if (roots[0].imag() != 0) return roots[2].real();
  return std::max({roots[0].real(), roots[1].real(), roots[2].real()});
}

/// y⁴ + p y² + q y + r = (y² + u y + r/v) (y² - u y + v).
struct QuarticSplit {
  double u, v;
};

QuarticSplit SplitQuartic(double p, double q, double r) {
  const double a = p / 2, b = (p * p - 4 * r) / 16, c = -q * q / 64;  // The resolvent cubic.
  const double limit = c > -kTiny && std::abs(b) < 1e-6 ? 0 : -kTiny;
  if (c < limit) {
    if (const double w = LargestRealRoot(CubicRoots(a, b, c)); w > 0) {
      const double u = q * (p + 4 * w) < 0 ? -std::sqrt(4 * w) : std::sqrt(4 * w);
      return {u, (p + 4 * w + q / u) / 2};
    }
  }
  if (b < -1e-8) {
    const double v = std::sqrt(std::abs(r));
    return {std::sqrt(std::max(2 * v - p, 0.0)), v};
  }
  const double spread = 2 * std::sqrt(std::abs(b));
  return {0, a > 0 ? a + spread : a - spread};
}

}  // namespace

std::array<Complex, 2> QuadRoots(double b, double c) noexcept {
  const double discriminant = Snapped(b * b - 4 * c);
  const double root = std::sqrt(std::abs(discriminant));
  if (discriminant >= 0) return {(-b + root) / 2, (-b - root) / 2};
  return {Complex(-b / 2, root / 2), Complex(-b / 2, -root / 2)};
}

std::array<Complex, 3> CubicRoots(double a, double b, double c) noexcept {
  const double q = (a * a - 3 * b) / 9;
  const double r = (2 * a * a * a - 9 * a * b + 27 * c) / 54;
  const double discriminant = r * r - q * q * q;
  const double shift = a / 3;

  if (discriminant > kTiny) {
    const double s = std::cbrt(std::sqrt(discriminant) + std::abs(r)) * (r > 0 ? -1 : 1);
    const double t = q / s;
    const Complex pair(-(s + t) / 2 - shift, -(s - t) * sqrt3 / 2);
    return {pair, std::conj(pair), Snapped(s + t - shift)};
  }

  const double angle =
      (r == 0 ? pi / 2 : std::atan(std::sqrt(std::abs(discriminant)) / std::abs(r))) / 3;
  const double radius = (r < 0 ? 2 : -2) * std::sqrt(std::abs(q));
  const double x = radius * std::cos(angle);
  const double y = -radius * sqrt3 / 2 * std::sin(angle) - x / 2;
  return {Snapped(y - shift), Snapped(x - shift), Snapped(-(x + y) - shift)};
}

std::array<Complex, 4> BiQuadRoots(double a, double b, double c, double d) noexcept {
  const double shift = a / 4, a2 = a * a;
  const double r = d - a * c / 4 + a2 * b / 16 - 3 * a2 * a2 / 256;
  const auto [u, v] = SplitQuartic(b - 3 * a2 / 8, c - a * b / 2 + a2 * a / 8, r);
  if (std::abs(v) < 10 * kTiny) return {-shift, -shift, -shift, -shift};

  const auto first = QuadRoots(u, r / v), second = QuadRoots(-u, v);
  return {first[0] - shift, first[1] - shift, second[0] - shift, second[1] - shift};
}

Roots QuadCubicRoots(std::span<const double> c) noexcept {
  if (c.size() < 3 || c.size() > 5) {
    std::puts("Invalid Poly Order in QuadCubicRoots()");
    return {};
  }
  while (!c.empty() && std::abs(c.back()) <= kTiny) c = c.first(c.size() - 1);
  while (c.size() > 1 && std::abs(c.front()) < kTiny) c = c.subspan(1);

  Roots roots{.Order = static_cast<int>(c.size()) - 1};
  const auto p = [&](int i) { return c[i] / c[0]; };
  const auto out = roots.Values.begin();
  if (roots.Order == 1) *out = -p(1);
  if (roots.Order == 2) std::ranges::copy(QuadRoots(p(1), p(2)), out);
  if (roots.Order == 3) std::ranges::copy(CubicRoots(p(1), p(2), p(3)), out);
  if (roots.Order == 4) std::ranges::copy(BiQuadRoots(p(1), p(2), p(3), p(4)), out);
  return roots;
}

// Weierstrass's method: all roots at once, from a circle of their mean magnitude.
std::vector<Complex> PolynomialRoots(std::span<const double> coefficients) {
  constexpr int kIterations = 200;
  const int order = static_cast<int>(coefficients.size()) - 1;
  const double radius = std::pow(std::abs(coefficients.back() / coefficients[0]), 1.0 / order);
  std::vector<Complex> roots;
  for (int i = 0; i < order; ++i) roots.push_back(std::polar(radius, 0.4 + 2 * pi * i / order));

  for (int iteration = 0; iteration < kIterations; ++iteration) {
    for (Complex& root : roots) {
      Complex value = 0, slope = coefficients[0];
      for (const double coefficient : coefficients) value = value * root + coefficient;
      for (const Complex& other : roots) {
        if (&other != &root) slope *= root - other;
      }
      root -= value / slope;
    }
  }
  return roots;
}

}  // namespace vexo::filterpack

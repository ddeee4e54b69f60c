#include "libs/filterpack/design.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <numbers>

#include "libs/filterpack/roots.h"

namespace vexo::filterpack {
namespace {

using enum TIIRFilterTypes;
using enum TIIRPassTypes;

double ResponseDb(const TIIRCoeff& design, double omega) {
  const Complex w = std::polar(1.0, -std::numbers::pi * omega);
  Complex gain = 1;
  for (int k = 0; k < design.NumSections; ++k) {
    const auto [b0, b1, b2, a1, a2] = design.Sections[k];
    gain *= (b0 + (b1 + b2 * w) * w) / (1.0 + (a1 + a2 * w) * w);
  }
  return 20 * std::log10(std::abs(gain));
}

double HighestDb(const TIIRCoeff& design, double from, double to) {
  double highest = -1000;
  for (double omega = from; omega < to; omega += 1e-4) {
    highest = std::max(highest, ResponseDb(design, omega));
  }
  return highest;
}

TEST(Design, EveryFamilyIsStableAndPassesHalfThePowerAtItsCorner) {
  for (int family = 0; family <= static_cast<int>(ELLIPTIC_20); ++family) {
    for (int poles = 0; poles <= 11; ++poles) {
      for (const double beta : {-5.0, 0.5, 80.0, 120.0}) {
        for (const TIIRPassTypes pass : {LPF, HPF}) {
          SCOPED_TRACE(fmt::format("family {}, {} poles, beta {}", family, poles, beta));
          const auto design =
              CalcIIRFilterCoeff(TIIRFilterTypes{family}, beta, pass, poles, 0.3, 1);
          ASSERT_EQ(design.NumSections, (std::clamp(poles, family < 6 ? 2 : 4, 10) + 1) / 2);
          ASSERT_NEAR(ResponseDb(design, 0.3), -3.0103, 1e-3);
          ASSERT_NEAR(ResponseDb(design, pass == LPF ? 0 : 1), 0, 1e-6);
          for (int k = 0; k < design.NumSections; ++k) {
            const auto [b0, b1, b2, a1, a2] = design.Sections[k];
            ASSERT_TRUE(a2 < 1 && std::abs(a1) < 1 + a2);
            // Each section alone passes 0 Hz, or half the sample rate, unchanged.
            const double sign = pass == LPF ? 1 : -1;
            ASSERT_NEAR(b0 + sign * b1 + b2, 1 + sign * a1 + a2, 1e-12);
          }
        }
      }
    }
  }
}

TEST(Design, PrototypesHaveTheirKnownFactors) {
  struct Case {
    TIIRFilterTypes family;
    int poles;
    double beta;
    std::vector<SPlaneFactor> factors;
  };
  const Case cases[] = {
      {BUTTERWORTH, 3, 0, {{0, 1, 1}, {1, 1, 1}}},
      {ADJGAUSS, 2, 1, {{1, 1.414214, 1}}},
      {BESSEL, 2, 0, {{1, 2.2032, 1.6180}}},
      {GAUSSIAN, 2, 0, {{1, 2.5682, 1.9319}}},
      {ELLIPTIC_00,
       6,
       80,
       {{1, 1.386364, 0.565444, 1, 0, 5.424692},
        {1, 0.933153, 0.782458, 1, 0, 9.867027},
        {1, 0.315379, 0.971578, 1, 0, 71.764812}}},
  };
  for (const Case& c : cases) {
    const TSPlaneCoeff prototype = GetSPlaneCoefficients(c.family, c.poles, c.beta);
    ASSERT_EQ(prototype.NumSections, std::ssize(c.factors));
    for (size_t k = 0; k < c.factors.size(); ++k) {
      using F = SPlaneFactor;
      for (const auto field : {&F::A, &F::B, &F::C, &F::D, &F::E, &F::F}) {
        const double expected = c.factors[k].*field;
        EXPECT_NEAR(prototype.Factors[k].*field, expected, 0.0015 * expected);
      }
    }
  }
}

TEST(Design, RippleAndStopBandFollowTheNearestStepOfBeta) {
  const auto low_pass = [](TIIRFilterTypes family, double beta, int poles) {
    return CalcIIRFilterCoeff(family, beta, LPF, poles, 0.2, 1);
  };
  EXPECT_NEAR(HighestDb(low_pass(CHEBYSHEV, 0.52, 4), 0, 0.2), 0.5, 0.001);
  EXPECT_NEAR(HighestDb(low_pass(ELLIPTIC_20, 80, 6), 0, 0.2), 0.2, 0.001);
  EXPECT_NEAR(HighestDb(low_pass(ELLIPTIC_20, 80, 10), 0, 0.2), 0.01, 0.001);
  EXPECT_NEAR(HighestDb(low_pass(INVERSE_CHEBY, 61, 7), 0.4, 1), -60, 0.01);
  EXPECT_NEAR(HighestDb(low_pass(ELLIPTIC_00, 83, 9), 0.4, 1), -84, 0.01);
  EXPECT_NEAR(HighestDb(low_pass(ELLIPTIC_00, 10, 6), 0.4, 1), -39, 0.01);
  EXPECT_NEAR(HighestDb(low_pass(ELLIPTIC_00, 120, 6), 0.55, 1), -99, 0.01);

  // The FM low-pass at 15 kHz stops everything from 18.4 kHz on.
  for (const double nyquist : {24000, 96000}) {
    const TIIRCoeff fm = CalcIIRFilterCoeff(ELLIPTIC_00, 80, LPF, 10, 15000 / nyquist, 1);
    EXPECT_LT(HighestDb(fm, 18400 / nyquist, 1), -78.99) << nyquist;
  }
}

TEST(Design, BandPassAndNotchSitOnTheirCentre) {
  constexpr double kNyquist = 24000;
  const TIIRCoeff band = CalcIIRFilterCoeff(ELLIPTIC_00, 80, BPF, 6, 1.0 / 6, 1.0 / 24);
  const TIIRCoeff notch = CalcIIRFilterCoeff(ELLIPTIC_00, 80, NOTCH, 6, 1.0 / 6, 1.0 / 24);
  EXPECT_EQ(band.NumSections, 6);
  EXPECT_NEAR(ResponseDb(band, 4000 / kNyquist), 0, 0.01);
  EXPECT_NEAR(ResponseDb(band, 3500 / kNyquist), -6.8, 0.1);
  EXPECT_NEAR(ResponseDb(band, 4500 / kNyquist), -1.4, 0.1);
  EXPECT_NEAR(ResponseDb(notch, 4000 / kNyquist), -79, 0.3);
  for (const double outside : {3000, 5000}) {
    EXPECT_LT(ResponseDb(band, outside / kNyquist), -48);
    EXPECT_NEAR(ResponseDb(notch, outside / kNyquist), 0, 0.01);
  }

  for (const double centre : {0.2, 0.5}) {
    const TIIRCoeff odd = CalcIIRFilterCoeff(BUTTERWORTH, 0, BPF, 3, centre, 0.1);
    ASSERT_EQ(odd.NumSections, 3);
    EXPECT_NEAR(ResponseDb(odd, centre), 0, 0.01);
    EXPECT_LT(ResponseDb(odd, centre + 0.2), -25);
    for (const IIRSection& section : odd.Sections) EXPECT_EQ(section.b1, 0);
  }
}

TEST(Roots, ClosedFormsFindEveryRoot) {
  struct Case {
    std::vector<double> polynomial;
    std::vector<Complex> roots;
  };
  const Case cases[] = {
      {{0, 1, -3, 2, 0}, {2, 1}},
      {{0, 2, -1}, {0.5}},
      {{1, -6, 11, -6}, {1, 2, 3}},
      {{2, -4, 2, -4}, {2, {0, 1}, {0, -1}}},
      {{1, -11, 41, -61, 30}, {1, 2, 3, 5}},
      {{1, 0, 0, 0, 4}, {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}},
      {{1, 0, 5, 0, 4}, {{0, 1}, {0, -1}, {0, 2}, {0, -2}}},
      {{1, -4, 6, -4, 1}, {1, 1, 1, 1}},
      {{1, 1, 1, 1, 1, 1}, {}},
  };
  for (const Case& c : cases) {
    const Roots found = QuadCubicRoots(c.polynomial);
    EXPECT_EQ(found.Order, std::ssize(c.roots));
    for (const Complex root : c.roots) {
      EXPECT_TRUE(std::ranges::any_of(found.Values, [&](Complex value) {
        return std::abs(value - root) < 1e-9;
      })) << root;
    }
  }
  EXPECT_EQ(QuadCubicRoots(std::array<double, 5>{}).Order, -1);
}

}  // namespace
}  // namespace vexo::filterpack

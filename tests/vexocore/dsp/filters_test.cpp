#include "vexocore/dsp/filters.h"

#include <gmock/gmock.h>

#include "libs/filterpack/prototype.h"
#include "support/signal/signal.h"
#include "vexocore/dsp/elliptic.h"
#include "vexocore/dsp/equalizer.h"
#include "vexocore/dsp/levels.h"
#include "vexocore/dsp/ratio_table.h"

namespace vexo::core {
namespace {

using enum FilterType;

/// The gain that a filter must have at a frequency.
struct Point {
  double frequency, db, tolerance = 0.06;
};

template <typename Filter>
Stereo Step(Filter& filter, double x) {
  if constexpr (std::is_same_v<Filter, FP>) {
    return filter.ProcessDF({0, x});
  } else if constexpr (std::is_same_v<Filter, NotchFilter>) {
    return {0, filter.ProcessMono(x)};
  } else {
    return filter.Process({0, x});
  }
}

template <typename Filter>
double GainDb(Filter filter, double frequency, double srate) {
  return test::GainDb([&](double x) { return Step(filter, x).Right(); }, frequency, srate);
}

template <typename Filter>
void ExpectResponse(const Filter& filter, double srate, const std::vector<Point>& points) {
  for (const Point& point : points) {
    EXPECT_NEAR(GainDb(filter, point.frequency, srate), point.db, point.tolerance)
        << "at " << point.frequency << " Hz";
  }
}

class FilterAtRate : public testing::TestWithParam<double> {
 protected:
  const double rate_ = GetParam();
};
INSTANTIATE_TEST_SUITE_P(All, FilterAtRate, testing::Values(44100, 48000, 96000, 192000));

TEST_P(FilterAtRate, PassFiltersHaveTheirCornerAndSlope) {
  ExpectResponse(Filter6(LPF, rate_, 100, 6), rate_, {{100, 2.99}, {1000, -14.04}});
  ExpectResponse(Filter12(LPF, rate_, 200, 0.5), rate_, {{200, -6.02}, {600, -20}});
  ExpectResponse(Filter12(HPF, rate_, 200, 0.5), rate_, {{200, -6.02}, {100, -13.98}});
  ExpectResponse(Filter18(LPF, rate_, 100, 0.845), rate_,
                 {{20, -0.07}, {100, -4.5}, {200, -18.6}, {400, -36.2}});
  ExpectResponse(Filter18(HPF, rate_, 200, 1), rate_, {{100, -18.13}, {200, -3.01}, {2000, 0}});
  ExpectResponse(Filter24(LPF, rate_, 100, {0.5412, 1.3066}), rate_, {{100, -3.01}, {200, -24.1}});
  ExpectResponse(Filter48(HPF, rate_, 200, {0.5098, 0.6013, 0.9, 2.5629}), rate_,
                 {{100, -48.17}, {200, -3.01}});
  ExpectResponse(FP(LPF, rate_, 2000, 1.4), rate_, {{100, 0}, {2000, -2.92}});
  ExpectResponse(FP(HPF, rate_, 200, 1.4), rate_, {{200, -2.92}, {4000, 0}});
}

TEST_P(FilterAtRate, ShelvesAndBandsSoundAsTheirPlotShows) {
  FilterShelf low(LPF, rate_, 100, 0), high(HPF, rate_, 1000, -9);
  low.SetGain(6);
  low.SetFreq(400);
  ExpectResponse(low, rate_, {{40, 6}, {400, 3.96}, {10000, 0}});
  ExpectResponse(high, rate_, {{40, 0}, {15000, -9}});
  EXPECT_NEAR(GainDb(high, 1500, rate_), high.Coefficients().ResponseDb(1500, rate_), 0.001);

  Equalizer band(500, 4, 6, rate_, true);
  band.SetFrequency(1000);
  band.SetQ(1);
  ExpectResponse(band, rate_, {{1000, 6}, {2000, 2.81}});
  band.SetGain(-6);
  ExpectResponse(band, rate_, {{1000, -6}, {2000, -2.81}});

  band.SetActive(false);
  low.SetActive(false);
  EXPECT_EQ(low.Process(band.Process({0.3, -0.7})), Stereo(0.3, -0.7));
}

TEST_P(FilterAtRate, EllipticFiltersAreFlatAndSteep) {
  ExpectResponse(EllipticBase(TIIRPassTypes::HPF, 6, rate_, 40), rate_,
                 {{20, -58.1}, {30, -22.8, 0.3}, {40, -3.01}, {50, -0.01}});
  ExpectResponse(EllipticBase(TIIRPassTypes::LPF, 4, rate_, 70, 0, 12), rate_,
                 {{20, 12}, {70, 8.99}});
  ExpectResponse(EllipticBase(TIIRPassTypes::BPF, 6, rate_, 2400, 1500, 12), rate_,
                 {{1650, 8.99}, {2400, 12}, {3150, 8.99}});

  EllipticBase fm(TIIRPassTypes::LPF, 10, rate_, 12000);
  fm.SetFrequency(15000);
  ExpectResponse(fm, rate_, {{10000, 0}, {15000, -3.01}});
  for (const double above : {18500, 19000, 21000}) EXPECT_LT(GainDb(fm, above, rate_), -78.9);
  if (rate_ == 48000) ExpectResponse(fm, rate_, {{16000, -44.8, 0.35}});
  if (rate_ == 192000) ExpectResponse(fm, rate_, {{19000, -79.6, 0.35}});
}

// The cascade that the block form must match: each section in direct form I, one sample at a time,
// its terms summed in their plain order.
std::vector<double> PlainCascade(TIIRPassTypes pass, int poles, double srate, double frequency,
                                 std::span<const double> input) {
  const filterpack::TIIRCoeff design = filterpack::CalcIIRFilterCoeff(
      filterpack::GetSPlaneCoefficients(TIIRFilterTypes::ELLIPTIC_00, poles, 80), pass,
      2 * frequency / srate, 1);
  std::vector<double> signal(input.begin(), input.end());
  for (int k = 0; k < design.NumSections; ++k) {
    const filterpack::IIRSection& c = design.Sections[k];
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& x : signal) {
      const double y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
      x2 = std::exchange(x1, x);
      y2 = std::exchange(y1, y);
      x = y;
    }
  }
  return signal;
}

TEST(Filters, EllipticBlocksMatchThePlainCascade) {
  struct Case {
    TIIRPassTypes pass;
    int poles;
    double srate, frequency;
  };
  for (const auto& [pass, poles, srate, frequency] :
       {Case{TIIRPassTypes::LPF, 10, 192000, 15000}, Case{TIIRPassTypes::LPF, 10, 48000, 15000},
        Case{TIIRPassTypes::LPF, 6, 48000, 20000}, Case{TIIRPassTypes::HPF, 6, 48000, 40},
        Case{TIIRPassTypes::HPF, 6, 192000, 40}}) {
    const test::Signal noise = test::Noise(1, 256 * 750);
    const std::vector<double> plain = PlainCascade(pass, poles, srate, frequency, noise);
    EllipticBase filter(pass, poles, srate, frequency);
    std::vector<Stereo> block(256);
    double worst = 0;
    for (size_t start = 0; start < noise.size(); start += block.size()) {
      for (size_t i = 0; i < block.size(); ++i)
        block[i] = Stereo(noise[start + i], -noise[start + i]);
      filter.Process(block);
      for (size_t i = 0; i < block.size(); ++i) {
        worst = std::max({worst, std::abs(block[i].Left() - plain[start + i]),
                          std::abs(block[i].Right() + plain[start + i])});
      }
    }
    EXPECT_LE(worst, 1e-9) << poles << " poles at " << frequency << " Hz, " << srate << " Hz";
  }
}

TEST(Filters, PreEmphasisAndPilotNotchKeepTheirVoicing) {
  ExpectResponse(Preemp(50, 48000), 48000, {{40, 0}, {1000, 0.52}, {3183.1, 3.63}, {10000, 12.45}});
  ExpectResponse(Preemp(50, 192000), 192000, {{3183.1, 3.62}, {10000, 11.3}});
  ExpectResponse(Preemp(75, 96000), 96000, {{1872.4, 3.01}});
  ExpectResponse(Preemp(0, 44100), 44100, {{10000, 0, 1e-6}});
  ExpectResponse(NotchFilter(192000, 19000, 90), 192000,
                 {{15000, 0}, {18500, -0.81}, {18715, -60}, {19000, -0.49}});

  Preemp am(75, 48000);
  const double open = GainDb(am, 9000, 48000);
  am.SetFt(7000);
  EXPECT_LT(GainDb(am, 9000, 48000), open - 3);
}

TEST(Filters, RetuningKeepsTheSignalRunning) {
  EllipticBase filter(TIIRPassTypes::LPF, TIIRFilterTypes::ELLIPTIC_00, 10);
  EXPECT_EQ(filter.Process({1, -2}), Stereo(1, -2));
  filter.SetParam(true, 15000, 6, 0, 192000);
  for (int i = 0; i < 10000; ++i) filter.ProcessMono(0.5);
  filter.SetFrequency(16000);
  for (int i = 0; i < 100; ++i) ASSERT_NEAR(filter.ProcessMono(0.5), 0.5 * DbToGain(6), 1e-9);
}

TEST(Filters, AnEllipticFilterThatIsOffKeepsItsHistory) {
  const test::Signal noise = test::Noise(1, 4000);
  EllipticBase paused(TIIRPassTypes::HPF, 6, 48000, 40), running = paused;
  std::vector<Stereo> first(2000), second(2000);
  for (size_t i = 0; i < 2000; ++i) {
    first[i] = Stereo(noise[i]);
    second[i] = Stereo(noise[2000 + i]);
  }
  std::vector<Stereo> copy = first;
  paused.Process(first);
  running.Process(copy);

  paused.SetParam(false, 40, 0, 0, 48000);
  std::vector<Stereo> passed = second;
  paused.Process(passed);
  EXPECT_EQ(passed, second);
  for (const Stereo frame : second) ASSERT_EQ(paused.Process(frame), frame);

  paused.SetParam(true, 40, 0, 0, 48000);
  paused.Process(second);
  running.Process(passed);
  EXPECT_EQ(second, passed);
}

TEST(Filters, ANotchIsTheBandPassAndAnOddOrderRoundsUp) {
  struct Case {
    TIIRPassTypes pass;
    int poles;
    double bandwidth;
    TIIRPassTypes same_pass;
    int same_poles;
  };
  using enum TIIRPassTypes;
  const test::Signal noise = test::Noise(1, 48000);
  for (const auto& [pass, poles, bandwidth, same_pass, same_poles] :
       {Case{NOTCH, 6, 1500, BPF, 6}, Case{LPF, 5, 0, LPF, 6}, Case{HPF, 9, 0, HPF, 10},
        Case{LPF, 0, 0, LPF, 4}, Case{LPF, 2, 0, LPF, 4}}) {
    EllipticBase filter(pass, poles, 48000, 2400, bandwidth);
    EllipticBase same(same_pass, same_poles, 48000, 2400, bandwidth);
    for (const double x : noise) ASSERT_EQ(filter.Process(Stereo(x)), same.Process(Stereo(x)));
  }
}

TEST(Filters, ADamagedPresetCannotPoisonThem) {
  const test::Signal noise = test::Noise(1, 48000);
  const auto expect_sound = [&](auto filter) {
    test::Signal out = noise;
    for (double& x : out) x = Step(filter, x).Right();
    EXPECT_LT(test::Peak(out), 10);
  };
  for (const double frequency : {0, -100, 24000, 30000}) {
    expect_sound(Filter18(LPF, 48000, frequency, 0));
    expect_sound(FP(LPF, 48000, frequency, 1.4));
    expect_sound(FilterShelf(HPF, 48000, frequency, 6));
    expect_sound(Equalizer(frequency, 0, -6, 48000, true));
    expect_sound(EllipticBase(TIIRPassTypes::LPF, 10, 48000, frequency));
  }
  EXPECT_DOUBLE_EQ(RatioTable(0).Get(0.25), 0.25);

  // A gain whose factor overflows would turn the filter's state into NaN for good.
  const auto expect_finite = [&](auto filter) {
    for (const double x : noise) ASSERT_TRUE(std::isfinite(Step(filter, x).Right()));
  };
  for (const double gain_db : {6200.0, -6200.0, std::nan("")}) {
    expect_finite(FilterShelf(LPF, 48000, 150, gain_db));
    expect_finite(FilterShelf(HPF, 48000, 5000, gain_db));
    expect_finite(Equalizer(1000, 1, gain_db, 48000, true));
  }
}

TEST(Levels, TheCompressionCurveTakesAnyValue) {
  const RatioTable curve(2);
  EXPECT_DOUBLE_EQ(curve.Get(0.25), 0.5);
  EXPECT_DOUBLE_EQ(curve.Get(0), std::sqrt(0.001));
  for (const double quiet : {1.0, 1e300, HUGE_VAL, std::nan("")}) EXPECT_EQ(curve.Get(quiet), 1);
}

TEST(Levels, SettingsBecomeTheirCoefficients) {
  EXPECT_DOUBLE_EQ(DbToGain(-10), 0.31622776601683794);
  EXPECT_NEAR(LinToLog(LogToLin(-6)), -6, 1e-12);
  EXPECT_NEAR(std::pow(convertTimeToAttack(48000, 200), 758.4), 0.001, 1e-9);
  EXPECT_EQ(convertTimeToAttack(48000, 0), 0);
  EXPECT_NEAR(levTimeToAttack(5, 0), 0.5878, 1e-4);
  EXPECT_EQ(levTimeToAttack(5, 9), levTimeToAttack(5, 4));
  EXPECT_NEAR(std::log10(calcLevRelease(300)), 0.000296267, 1e-9);
  EXPECT_NEAR(LinToLog(calcLimRelease(100)), 0.1932, 1e-9);
  EXPECT_EQ(calcDensitybase(7.9), 1);
  EXPECT_NEAR(LinToLog(calcDensitybase(8)), -13.92, 1e-9);
  EXPECT_NEAR(LinToLog(calcDensitybase(900)), -19, 1e-9);

  double clip = 0.9;
  EXPECT_EQ(ClipOvershoot({1.2, -1.5}, clip, 1), Stereo(1, -1));
  EXPECT_DOUBLE_EQ(clip, 1 / 1.5);
}

}  // namespace
}  // namespace vexo::core

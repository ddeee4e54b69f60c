// What leaves the chain in each mode, measured as at a transmitter's input.
#include <gmock/gmock.h>

#include "modes.h"
#include "support/offline/offline_chain.h"
#include "support/rds/rds_receiver.h"

namespace vexo::core {
namespace {

using S = SettingsClass;
using test::Db;
using test::OfflineChain;
using test::Peak;
using test::Recording;

auto Near(double level, double tolerance = 0.005) {
  return testing::DoubleNear(level, level * tolerance);
}

Recording Settled(OfflineChain& chain, const test::Source& source = {}) {
  const Recording settling = chain.Run(0.8, source);
  if (!source) return chain.Run(0.2);
  return chain.Run(
      0.2, [&](size_t i, int channel) { return source(settling.left.size() + i, channel); });
}

Recording PlayTestTone(OfflineChain& chain, int64_t mode, int64_t channels = kTestBoth,
                       int64_t hz = 400) {
  chain.signal.TestMode = mode;
  chain.signal.TestToneLR = channels;
  chain.signal.TestFreq = hz;
  for (const char* key : {"testmode", "testlr", "testfreq"}) chain.Send(key);
  return Settled(chain);
}

/// How far a receiver keeps a left-only test tone out of the right channel.
double SeparationDb(OfflineChain& chain, int64_t hz) {
  return test::SeparationDb(PlayTestTone(chain, kTestLow, kTestLeft, hz).left, hz, kMultiplexRate);
}

TEST(Multiplex, SilenceLeavesOnlyThePilotAtItsSetLevelAndFrequency) {
  const struct {
    S settings;
    double hz, level;
  } cases[] = {
      {Multiplex(), 19000, 0.0647},
      {With(Multiplex(), &S::FmPeakOn, false), 19000, 0.0700},
      {With(Multiplex(), &S::MpxVol, -40), 19000, 0.0408},
      {With(Multiplex(), &S::PilotLevel, 50), 19000, 0.0970},
      {With(Multiplex(), &S::PilotShift, 10), 19010, 0.0647},
  };
  for (const auto& [settings, hz, level] : cases) {
    OfflineChain chain(settings);
    const Recording out = Settled(chain);
    EXPECT_TRUE(out.left == out.right);
    EXPECT_THAT(chain.Level(out.left, hz), Near(level));
    EXPECT_THAT(test::Rms(out.left), Near(level / std::numbers::sqrt2));
  }
}

TEST(Multiplex, AReceiverReadsTheStationsRdsAndFollowsAChange) {
  S settings = With(Multiplex(), &S::RdsOn, true);
  settings.RdsPi = "4B01";
  settings.RdsPs = "TEST";
  OfflineChain chain(settings);
  const test::RdsReception first = test::ReceiveRds(chain.Run(2.5).left);
  EXPECT_EQ(first.pi, 0x4B01);
  EXPECT_EQ(first.ps, "TEST    ");
  EXPECT_EQ(first.block_errors, 0);

  chain.signal.RdsPs = "NEWS";
  chain.Send("setrds");
  EXPECT_EQ(test::ReceiveRds(chain.Run(4).left).ps, "NEWS    ");

  test::Signal rds = chain.Run(0.5).left;
  const auto pilot = test::Tone(rds, 19000, kMultiplexRate);
  for (size_t i = 0; i < rds.size(); ++i) {
    const double phase = 2 * std::numbers::pi * 19000 * i / kMultiplexRate + std::arg(pilot);
    rds[i] -= std::abs(pilot) * std::sin(phase);
  }
  EXPECT_THAT(Peak(rds), Near(0.024, 0.1));
  EXPECT_THAT(test::Rms(rds), Near(0.012, 0.1));
}

TEST(Multiplex, OnlyTheDifferenceOfTheChannelsReachesTheSubcarrier) {
  OfflineChain chain(Multiplex());
  const Recording both = PlayTestTone(chain, kTestLow);
  EXPECT_THAT(chain.Level(both.left, 400), Near(0.2619));
  EXPECT_LT(chain.Level(both.left, 38400), 1e-5);

  const Recording left = PlayTestTone(chain, kTestLow, kTestLeft);
  EXPECT_THAT(chain.Level(left.left, 400), Near(0.1309));
  EXPECT_THAT(chain.Level(left.left, 37600), Near(0.0673));
  EXPECT_THAT(chain.Level(left.left, 38400), Near(0.0673));
}

TEST(Multiplex, SeparationHoldsDownToTheBassAndAfterAPresetChange) {
  for (const bool peak_control : {false, true}) {
    OfflineChain chain(With(Multiplex(), &S::FmPeakOn, peak_control));
    for (const bool preset_changed : {false, true}) {
      if (preset_changed) chain.Send("setpreset");
      const double at_1k = SeparationDb(chain, 1000);
      for (const int64_t hz : {50, 100, 1000, 5000}) {
        const double db = SeparationDb(chain, hz);
        const auto where = testing::Message() << hz << " Hz, preset changed: " << preset_changed;
        if (!peak_control) {
          EXPECT_GE(db, 50) << where;
          continue;
        }
        // The clipper's interpolation turns the subcarrier's sidebands a little, at any frequency.
        EXPECT_GE(db, 35) << where;
        if (hz < 1000) {
          EXPECT_NEAR(db, at_1k, 1) << where;
        }
      }
    }
  }
}

// Levels from when the output high-pass still filtered the composite, whose sum of the channels is
// all that a tone in both carries.
TEST(Multiplex, AToneInBothChannelsKeepsItsResponse) {
  const struct {
    int64_t hz;
    double clipper_on, clipper_off;
  } response[] = {
      {30, 0.2616802, 0.2537610},   {50, 0.2618514, 0.2539268},   {100, 0.2618598, 0.2539349},
      {1000, 0.2618748, 0.2539459}, {5000, 0.2619537, 0.2539369}, {12000, 0.2624156, 0.2539417},
  };
  for (const bool peak_control : {false, true}) {
    OfflineChain chain(With(Multiplex(), &S::FmPeakOn, peak_control));
    for (const bool preset_changed : {false, true}) {
      if (preset_changed) chain.Send("setpreset");
      for (const auto& [hz, clipper_on, clipper_off] : response) {
        const double level = chain.Level(PlayTestTone(chain, kTestLow, kTestBoth, hz).left, hz);
        EXPECT_NEAR(Db(level / (peak_control ? clipper_on : clipper_off)), 0, 0.01)
            << hz << " Hz, preset changed: " << preset_changed;
      }
    }
  }
}

// Through the bypass, where the dry input comes as the card gives it.
TEST(Multiplex, CarriesNoDc) {
  test::Signal buzz(kMultiplexRate / 150);  // In cosine phase, as lopsided as a voice can be.
  for (size_t i = 0; i < buzz.size(); ++i) {
    for (int k = 1; k <= 60; ++k) {
      buzz[i] += 0.15 / k * std::cos(2 * std::numbers::pi * k * i / buzz.size());
    }
  }
  const struct {
    test::Source source;
    bool clipped;
  } cases[] = {
      {[](size_t, int) { return 0.3; }, false},
      {[&](size_t frame, int) { return buzz[frame % buzz.size()]; }, true},
  };
  for (const auto& [source, clipped] : cases) {
    OfflineChain chain(Multiplex());
    chain.signal.NoProcess = true;
    chain.Send("processoff");
    const test::Signal mpx = Settled(chain, source).left;
    const auto whole_periods = std::span(mpx).first(mpx.size() / buzz.size() * buzz.size());
    EXPECT_LT(std::abs(test::Mean(whole_periods)), 1e-6);
    EXPECT_EQ(chain.meters.VuMClamp < 1, clipped);
  }
}

// The clipper leaves 0.641 and 0.883; the high-pass on what it takes off tilts the flattened tops.
TEST(Multiplex, TheClipLevelSetsTheCeiling) {
  OfflineChain chain(Multiplex());
  EXPECT_THAT(Peak(PlayTestTone(chain, kTestHigh).left), Near(0.663));
  EXPECT_LT(chain.meters.VuMClamp, 1);
  chain.signal.Slevel = 0;
  chain.Send("slevel");
  EXPECT_THAT(Peak(PlayTestTone(chain, kTestHigh).left), Near(0.887));
}

TEST(Multiplex, TheCeilingIsSoft) {
  OfflineChain chain(Multiplex());
  chain.signal.NoProcess = true;
  chain.Send("processoff");
  const double driven = Peak(Settled(chain, chain.Sine(5000, 0.6)).left);
  const double overdriven = Peak(Settled(chain, chain.Sine(5000, 1)).left);
  EXPECT_THAT(overdriven / driven, testing::AllOf(testing::Gt(1), testing::Lt(1.3)));
}

TEST(Multiplex, TheBasebandFilterKeepsAudioAwayFromThePilot) {
  OfflineChain chain(With(With(Multiplex(), &S::FmPeakOn, false), &S::FmBaseFltr, 10000));
  const auto level_at = [&](int hz) {
    return chain.Level(PlayTestTone(chain, kTestLow, kTestBoth, hz).left, hz);
  };
  const double pass_band = level_at(400);
  EXPECT_THAT(pass_band, Near(0.2539));
  EXPECT_THAT(level_at(10000), Near(0.180));
  chain.signal.FmBaseFltr = 15000;
  chain.Send("basefltr");
  for (const int hz : {18450, 21000, 30000}) EXPECT_LT(Db(level_at(hz) / pass_band), -79) << hz;
}

TEST(MonoFm, TakesTheMultiplexsPlaceAtLowerRates) {
  OfflineChain chain(MonoFm());
  const Recording high = PlayTestTone(chain, kTestHigh);
  EXPECT_TRUE(high.left == high.right);
  EXPECT_THAT(chain.Level(high.left, 400), Near(0.7955));
  EXPECT_LT(chain.Level(high.left, 19000), 1e-5);
  EXPECT_THAT(chain.Level(PlayTestTone(chain, kTestLow).left, 400), Near(0.2015));
}

TEST(Am, TheTestToneHasItsLevelAndKeepsToItsChannel) {
  OfflineChain chain(Am());
  EXPECT_THAT(Peak(PlayTestTone(chain, kTestHigh).left), Near(0.665));
  EXPECT_LT(Peak(PlayTestTone(chain, kTestHigh, kTestLeft).right), 1e-4);
  chain.signal.AmMono = true;
  chain.Send("ammono");
  const Recording mono = PlayTestTone(chain, kTestHigh, kTestLeft);
  EXPECT_THAT(Peak(mono.right), Near(Peak(mono.left), 0.02));
}

TEST(Am, NoiseStaysInsideTheChannel) {
  OfflineChain chain(With(Am(), &S::AmCompActive, false));
  const test::Signal noise = test::Noise(0.3, 400'000);
  const auto source = [&](size_t i, int channel) { return noise[2 * i + channel]; };
  chain.Run(3, source);
  const test::Signal out = chain.Run(0.5, source).left;
  const auto density_db = [&](double hz) {
    double power = 0;
    for (int bin = 0; bin < 20; ++bin) power += std::pow(chain.Level(out, hz + 5 * bin), 2);
    return Db(std::sqrt(power));
  };
  for (const int hz : {5500, 7000, 12000}) EXPECT_LT(density_db(hz), density_db(950) - 70) << hz;
}

TEST(Line, TheBypassIsTransparentAboveItsHighPass) {
  OfflineChain chain(Line());
  chain.signal.NoProcess = true;
  chain.Send("processoff");
  PlayTestTone(chain, kTestHigh);  // Which the line output ignores.
  const auto level_at = [&](int hz) {
    chain.Run(0.5, chain.Sine(hz, 0.5));
    return chain.Level(chain.Run(0.5, chain.Sine(hz, 0.5)).left, hz);
  };
  EXPECT_THAT(level_at(1000), Near(0.5));
  EXPECT_NEAR(Db(level_at(30) / 0.5), -3.01, 0.05);
  EXPECT_FALSE(chain.meters.OutputOverload);
  chain.signal.BypassVol = -60;
  chain.Send("bypassvol");
  EXPECT_THAT(level_at(1000), Near(0.2506));
}

/// Frames from the first input sample to the first output sample that differs from silence's.
size_t Delay(const S& settings, bool bypass = false) {
  Recording runs[2];
  for (const bool sound : {false, true}) {
    OfflineChain chain(settings);
    chain.signal.NoProcess = bypass;
    chain.Send("processoff");
    chain.Run(0.2);
    runs[sound] = chain.Run(0.25, [sound](size_t, int) { return sound ? 0.5 : 0; });
  }
  return std::ranges::mismatch(runs[0].left, runs[1].left).in1 - runs[0].left.begin();
}

TEST(Latency, IsThatOfTheLookAheadsInUse) {
  S neutral = Line();
  neutral.TakePreset(BuiltInPreset("neutral"));
  const std::pair<S, size_t> cases[] = {
      {neutral, 2560},
      {Line(), 5120},
      {Line(96000), 10240},
      {Line(192000), 20480},
      {MonoFm(), 5632},
      {Am(), 8192},
      {With(Am(), &S::AmCompActive, false), 5632},
      {Multiplex(), 20736},
      {With(Multiplex(), &S::FmPeakOn, false), 20480},
  };
  for (const auto& [settings, frames] : cases) EXPECT_EQ(Delay(settings), frames);
  EXPECT_EQ(Delay(Line(), true), 0u);
}

TEST(Output, FallsBy40DbWhenTheEngineStops) {
  OfflineChain chain(MonoFm());
  const double before = Peak(PlayTestTone(chain, kTestLow).left);
  for (int step = 0; step < Chain::kFadeOutSteps; ++step) chain->FadeOutStep();
  EXPECT_NEAR(Db(Peak(chain.Run(0.1).left) / before), -40, 0.05);
}

TEST(Output, AnOverloadLightsTheLampInWhicheverBlockItFalls) {
  OfflineChain chain(With(Line(), &S::BufferSize, 64));
  chain.signal.NoProcess = true;
  chain.Send("processoff");
  chain.Run(0.2);
  std::vector<float> silence(128), click(128), out(128);
  click[10] = 1.2;
  for (int trial = 0; trial < 76; ++trial) {
    chain->Process(click, out);
    for (int block = 0; block < 76; ++block) chain->Process(silence, out);
    EXPECT_TRUE(chain->meterTick().OutputOverload) << trial;
    EXPECT_FALSE(chain->meterTick().OutputOverload);
  }
}

}  // namespace
}  // namespace vexo::core

// How the chain rides programme.
#include <gmock/gmock.h>

#include "modes.h"
#include "support/offline/offline_chain.h"
#include "support/offline/programme.h"
#include "vexocore/chain/auto_release.h"
#include "vexocore/chain/final_limiter.h"
#include "vexocore/chain/gate.h"
#include "vexocore/chain/leveler.h"

namespace vexo::core {
namespace {

using test::Db;
using test::OfflineChain;

test::Source Loop(const std::vector<float>& programme, double gain) {
  return [&programme, gain](size_t frame, int channel) {
    return gain * programme[(2 * frame + channel) % programme.size()];
  };
}

class EveryPreset : public testing::TestWithParam<std::string> {};

TEST_P(EveryPreset, LevelsAStepOf20DbAndHoldsItsGainsInAPause) {
  for (SettingsClass settings : {Line(), MonoFm(), Am(), Multiplex()}) {
    SCOPED_TRACE(fmt::format("encoder {} at {} Hz", settings.EncoderMode, settings.Srate));
    settings.TakePreset(BuiltInPreset(GetParam()));
    OfflineChain chain(settings);
    const std::vector<float> programme = test::Programme(settings.Srate, 0.5);
    const auto level_db = [&](double seconds, double gain) {
      const test::Signal out = chain.Run(seconds, Loop(programme, gain)).left;
      return Db(test::Rms(test::Tail(out, static_cast<size_t>(settings.Srate / 2))));
    };
    // The drive decides at what input level a preset starts to work; the step begins there.
    const double quiet = LogToLin(20 - settings.DriveVol);
    const double quiet_db = level_db(2.5, quiet), loud_db = level_db(2, 10 * quiet);
    EXPECT_GT(quiet_db, -25);
    EXPECT_NEAR(loud_db, quiet_db, 4);

    chain.Run(1);
    const RcvSignal early = chain.meters;
    chain.Run(0.5);
    EXPECT_EQ(chain.meters.Gateopen, 3);
    for (int band = 0; band < kBands; ++band) {
      EXPECT_NEAR(chain.meters.Vubandlev[band], early.Vubandlev[band], 0.001);
    }
  }
}

Stringlist PresetNames() {
  Stringlist names;
  for (const auto& [name, preset] : PRESETS) names.push_back(name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, EveryPreset, testing::ValuesIn(PresetNames()));

TEST(Dynamics, TheBalanceControlTakesBackHalfOfAnImbalance) {
  OfflineChain chain(With(Line(), &SettingsClass::BalanceMax, 30));
  const test::Source tone = chain.Sine(1000, 0.1);
  chain.Run(25, [&](size_t i, int channel) { return tone(i, channel) * (channel ? 1 : 1.21); });
  EXPECT_NEAR(std::pow(10, chain.meters.Vusym / 6), 1.10, 0.006);
}

TEST(Dynamics, TheRotatorComesInForALopsidedVoiceOnly) {
  for (const bool lopsided : {false, true}) {
    OfflineChain chain(With(Line(), &SettingsClass::RotationOn, true));
    const test::Source first = chain.Sine(500, 0.2), second = chain.Sine(1000, 0.15);
    // Two phases of the overtone, for the filters on the way may even out either one.
    bool rotated = false;
    for (const size_t shift : {0, 12}) {
      chain.Run(4, [&](size_t i, int c) { return first(i, c) + lopsided * second(i + shift, c); });
      rotated |= chain.meters.Vurotation;
    }
    EXPECT_EQ(rotated, lopsided);
  }
}

TEST(Dynamics, TheNoiseMuteLowersOnlyTheBandsThatAreEmpty) {
  SettingsClass settings = Line();
  settings.MuteActive = true;
  settings.MuteThld = -20;
  settings.MuteRange = 10;
  OfflineChain chain(settings);
  chain.Run(2.5, chain.Sine(700, 0.01));
  EXPECT_EQ(chain.meters.Vubandmutelim[2], 1);
  EXPECT_NEAR(Db(chain.meters.Vubandmutelim[0]), -10, 1e-9);
  EXPECT_NEAR(chain.meters.VuinL, 0.01, 1e-4);
}

class GateTest : public testing::Test {
 protected:
  int LampAfter(double seconds, double peak) {
    for (int block = 0; block < seconds * kTime1SEC; ++block) gate_.Process(tuning_, peak);
    return gate_.Lamp();
  }

  GateTuning tuning_{.threshold = 0.1, .dynamic_release = true};
  Gate gate_;
};

TEST_F(GateTest, LetsGoInStagesAfterALongPauseAndQuicklyAfterAShortOne) {
  EXPECT_EQ(LampAfter(1.6, 1), 0);
  EXPECT_EQ(LampAfter(0.5, 0), 3);
  EXPECT_EQ(LampAfter(4, 1), 1);
  EXPECT_EQ(LampAfter(2, 1), 0);

  EXPECT_EQ(LampAfter(3, 0), 3);
  EXPECT_EQ(LampAfter(24, 1), 2);
  EXPECT_EQ(LampAfter(15, 1), 1);
  EXPECT_EQ(LampAfter(2, 1), 0);
}

TEST_F(GateTest, BlockingItEndsThePauseAndTheSlowRelease) {
  LampAfter(2, 1);
  ASSERT_EQ(LampAfter(4, 0), 3);
  ASSERT_TRUE(gate_.SlowRelease());
  tuning_.blocked = true;
  tuning_.close.Give();
  gate_.Retune(tuning_);
  EXPECT_EQ(LampAfter(1, 0), 0);
  EXPECT_FALSE(gate_.SlowRelease());
}

TEST(Leveler, ASuddenRiseTakesABandDownAtOnceAndItsNeighboursWithIt) {
  Leveler leveler(48000);
  PerBand<BandLevel> levels;
  levels[2] = {.mean = 0.60206 / 0.4, .peak = 1, .sudden_rise = true};
  leveler.Ride({.locks = {3, 1.5, 1.25, 3}}, levels, Gate());
  EXPECT_THAT(leveler.Gains(),
              testing::Pointwise(testing::DoubleNear(1e-9), PerBand<double>{1, 0.6, 0.4, 0.5, 1}));
}

TEST(FinalLimiter, HardClippingQuickensTheAttackAndItEasesBack) {
  AdaptiveAttack attack(48000);
  attack.SetTime(300);
  attack.Adapt(0.5);
  EXPECT_EQ(attack.Coefficient(), convertTimeToAttack(48000, 150));
  for (int block = 0; block < kTime1SEC; ++block) attack.Adapt(1);
  EXPECT_EQ(attack.Coefficient(), convertTimeToAttack(48000, 250));
}

TEST(AutoRelease, SlowsDownForRestlessProgrammeAndLeavesSetTimesAlone) {
  Readings readings;
  for (int i = 0; i < 10; ++i) {
    readings.bands[0].mean_levels.Push(0.5);
    readings.bands[1].mean_levels.Push(i % 2 ? 0.02 : 0.9);
  }
  readings.limiter_excess.Push(5);
  Tuning tuning;
  tuning.leveler.release[0].automatic = tuning.leveler.release[1].automatic = true;
  AutoRelease release;
  for (int tick = 0; tick < 3; ++tick) {
    release.AdaptLevelers(readings, tuning.leveler);
    release.AdaptLimiters(readings, tuning);
  }
  EXPECT_DOUBLE_EQ(tuning.leveler.release[0].normal, calcLevRelease(400));
  EXPECT_DOUBLE_EQ(tuning.leveler.release[1].normal, calcLevRelease(1600));
  EXPECT_EQ(tuning.leveler.release[2].normal, 1);
  EXPECT_DOUBLE_EQ(tuning.limiter.high_release.first_half, calcLimRelease(10400));
  EXPECT_EQ(tuning.limiter.low_release, 1);
}

}  // namespace
}  // namespace vexo::core

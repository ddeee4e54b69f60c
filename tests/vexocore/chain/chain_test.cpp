// Commands, the player's place in the chain, and bad input.
#include <gmock/gmock.h>

#include <set>

#include "modes.h"
#include "support/installation.h"
#include "support/offline/offline_chain.h"
#include "vexocore/chain/commands.h"
#include "vexocore/chain/tuning.h"

namespace vexo::core {
namespace {

using S = SettingsClass;
using test::OfflineChain;
using test::Rms;

TEST(Commands, EveryKeyIsListedOnce) {
  const Stringlist keys = CommandKeys();
  EXPECT_EQ(keys.size(), 149u);
  EXPECT_EQ(std::set(keys.begin(), keys.end()).size(), keys.size());
}

TEST(Commands, PiCodesNeedFourDigitsOrOne) {
  const std::pair<const char*, int> cases[] = {{" 0x4b01 ", 0x4B01}, {"7", 7}, {"12", 0},
                                               {"1g34", 0},          {"", 0},  {"12345", 0x1234},
                                               {"-123", 0}};
  for (const auto& [text, code] : cases) EXPECT_EQ(PiCodeConversion(text), code) << text;
}

class Routes : public testing::Test {
 protected:
  const Tuning& After(std::string_view key) {
    Dispatch(SndSignal(key, settings_), tuning_, player_);
    return tuning_;
  }
  const Tuning& AfterFullApply() {
    ApplySettings(settings_, tuning_, player_);
    return tuning_;
  }

  S settings_;
  PlayerPort player_;
  Tuning tuning_ = InitialTuning(settings_, player_);
};

TEST_F(Routes, AKeyChangesOnlyItsOwnSettingAndAPresetOnlyTheSound) {
  const Tuning before = tuning_;
  settings_.BandVol = {1, 2, 5, 4, 3};
  settings_.MainVol = -35;
  for (const char* key : {"BAND3VOL", "band3vol ", "band#vol", "band6vol", "setinit", ""}) {
    EXPECT_EQ(After(key).volume_correction, before.volume_correction) << key;
  }
  EXPECT_EQ(After("band3vol").bands[2].volume_db, 5);
  EXPECT_EQ(tuning_.bands[1].volume_db, before.bands[1].volume_db);
  EXPECT_DOUBLE_EQ(After("setpreset").volume_correction, LogToLin(-3));
  EXPECT_EQ(tuning_.output.line_volume, before.output.line_volume);
  EXPECT_DOUBLE_EQ(AfterFullApply().output.line_volume, LogToLin(-3.5));
}

TEST_F(Routes, KeepTheDifferencesThatStationsHaveSetTheirSoundWith) {
  settings_.LineClip = 30;
  EXPECT_DOUBLE_EQ(After("lineclip").limiter.clamp_drive_db, 3);
  EXPECT_DOUBLE_EQ(After("setpreset").limiter.clamp_drive_db, 6);

  settings_.Boost = 150;
  EXPECT_EQ(After("setpreset").input.widener_boost, 1);
  EXPECT_EQ(AfterFullApply().input.widener_boost, 1.5);

  settings_.BandLimRelease = {};
  EXPECT_EQ(After("band4limrelease").bands[3].release.second_half, calcLimRelease(3000));
  EXPECT_EQ(After("setpreset").bands[0].release.holding, calcLimRelease(6000));
  EXPECT_EQ(AfterFullApply().bands[1].release.first_half, calcLimRelease(400));

  settings_.EncoderMode = kEncoderAm;
  EXPECT_EQ(After("encodermode").output.high_pass_hz, 35);
  EXPECT_EQ(AfterFullApply().output.high_pass_hz, 10);

  settings_.FmPeakOn = false;
  EXPECT_TRUE(AfterFullApply().fm.mono_clamp_on);
  EXPECT_FALSE(After("fmpeakon").fm.mono_clamp_on);
}

TEST(Commands, ThoseSentToAStalledStreamAllTakeEffect) {
  OfflineChain stalled(Line()), direct(With(With(Line(), &S::MainVol, -100), &S::DriveVol, 7));
  stalled.signal.MainVol = -100;
  stalled.Send("mainvol");
  for (int drive = 3000; drive >= 7; --drive) {
    stalled.signal.DriveVol = drive;
    stalled.Send("drivevol");
  }
  const test::Source tone = direct.Sine(1000, 0.5);
  EXPECT_TRUE(stalled.Run(0.5, tone).left == direct.Run(0.5, tone).left);
}

TEST(Commands, TheEqualiserWorksInEitherPosition) {
  for (const bool after_bands : {false, true}) {
    S settings = With(With(Line(), &S::DriveVol, 0), &S::EqPostProcess, after_bands);
    settings.EqActive = {};
    settings.MuteActive = false;
    OfflineChain chain(settings);
    const auto level = [&] { return chain.Level(chain.Run(0.5, chain.Sine(700, 0.01)).left, 700); };
    chain.Run(2.5, chain.Sine(700, 0.01));
    const double flat = level();
    chain.signal.EqActive[2] = true;
    chain.signal.EqFreq[2] = 700;
    chain.signal.EqGain[2] = -6;
    for (const char* key : {"eq3active", "eq3freq", "eq3gain"}) chain.Send(key);
    level();
    EXPECT_NEAR(test::Db(level() / flat), -6, 0.1);
  }
}

/// A player that fills the input with a constant.
struct SteadyPlayer : PlayerPort {
  double Mix(std::span<double> buffer) noexcept override {
    std::ranges::fill(buffer, sample);
    return sample;
  }
  void SetSilEndLevel(double db) override { end_level_db = db; }
  void SetPlayerVolume(double db) override { volume_db = db; }

  double sample = 0.25, end_level_db = 0, volume_db = 0;
};

TEST(Player, IsHeardUnlessMutedAndGetsItsSettings) {
  SteadyPlayer player;
  OfflineChain chain(With(With(Line(), &S::PlayerVolume, -4), &S::BufferSize, 64), &player);
  EXPECT_EQ(player.volume_db, -4);
  chain.signal.PlayerVolume = chain.signal.SilEndLevel = -9;
  chain.Send("setpreset");
  EXPECT_EQ(player.end_level_db, -9);
  EXPECT_EQ(player.volume_db, -4);

  chain.Run(0.2);
  EXPECT_EQ(chain.meters.VuinR, 0.25);
  chain.signal.Mute = true;
  chain.Send("mute");
  chain.Run(6.5);
  EXPECT_EQ(chain.meters.VuinR, 0);
  EXPECT_THAT(chain->SavedValues(), testing::ElementsAre("max= 0.25"));
}

TEST(BadInput, TheProgrammeGoesOnAfterSamplesThatAreNoNumbers) {
  OfflineChain chain(Line());
  const test::Source tone = chain.Sine(1000, 0.5);
  const test::Signal out =
      chain
          .Run(3,
               [&](size_t i, int channel) {
                 return i == 100 ? NAN : i == 200 ? INFINITY : tone(i, channel);
               })
          .left;
  EXPECT_TRUE(std::isfinite(Rms(out)));
  EXPECT_GT(Rms(test::Tail(out, 4800)), 0.05);
}

TEST(BadInput, ADamagedPresetLeavesTheStationOnAir) {
  for (const int64_t bad : {0, -5, 500'000}) {
    S settings = MonoFm();
    settings.EqActive.fill(true);
    settings.EqGain.fill(3);
    settings.EqQ.fill(0.2);
    settings.EqFreq.fill(bad);
    settings.VsoundOn = settings.LowShelfActive = settings.HighShelfActive = true;
    settings.VsoundFreq = settings.LowShelfFreq = settings.HighShelfFreq = settings.CrossOver = bad;
    settings.BandRatio.fill(bad);
    settings.BandLimAttack.fill(bad);
    settings.BandLimRelease.fill(bad);
    settings.EndlimAttack = settings.EndlimRelease = settings.LevAttack = bad;
    OfflineChain chain(settings);
    const test::Signal out = chain.Run(3, chain.Sine(1000, 0.5)).left;
    EXPECT_THAT(Rms(test::Tail(out, 4800)), testing::AllOf(testing::Gt(0.02), testing::Lt(1)))
        << bad;
  }
}

TEST(BadInput, AWrongRateIsRefusedAndATinyBufferIsRoundedUp) {
  EXPECT_EQ(Chain::FramesToRead(Line(88200)).error(), "Wrong samplerate: 88200.000000");
  EXPECT_EQ(Chain::FramesToRead(With(Line(), &S::BufferSize, 100)), 128);
  OfflineChain chain(With(Multiplex(), &S::BufferSize, 64));
  EXPECT_GT(Rms(chain.Run(0.1).left), 0.04);
}

TEST(BadInput, BuffersOfTheWrongLengthAreLoggedAndFullyWritten) {
  test::Installation installation;
  OfflineChain chain(With(Line(), &S::BufferSize, 128));
  for (const size_t length : {130, 300}) {
    std::vector<float> input(length), output(length, 9);
    chain->Process(input, output);
    EXPECT_THAT(output, testing::Each(0));
  }
  chain->LogFaults(installation.logs);
  EXPECT_THAT(installation.Log(), testing::HasSubstr("wrong input length 130 256"));
}

}  // namespace
}  // namespace vexo::core

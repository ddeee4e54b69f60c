#include "vexocore/engine/engine.h"

#include <gmock/gmock.h>

#include "support/audio/audio_files.h"
#include "support/installation.h"
#include "support/jack/sound_server.h"
#include "support/jack/studio.h"
#include "support/wait.h"

namespace vexo::core {
namespace {

class OnAir : public testing::Test, public test::Installation {
 protected:
  OnAir() {
    settings.UseDefault = false;
    settings.API = "JACK";
    settings.InputDeviceName = settings.OutputDeviceName = "studio";
    events.leveltick.Register([this](const RcvSignal& levels) { input_meter = levels.VuinL; });
  }

  /// Whether the peak of what reaches the transmitter comes to lie between the two levels.
  bool OutputSettles(float low, float high) {
    return test::WaitUntil([&] {
      const float peak = std::ranges::max(studio.Record(4800));
      return peak >= low && peak <= high;
    });
  }

  /// The tone that reaches the transmitter; 0 when there is none.
  double OutputTone() {
    std::vector<double> stereo;
    for (const float sample : studio.Record(4800)) stereo.insert(stereo.end(), 2, sample);
    return test::PeakOf(stereo) < 0.01 ? 0 : test::FrequencyOf(stereo, 48000);
  }

  test::SoundServer server;
  test::Studio studio;
  std::atomic<double> input_meter = 0;
  EventRegistry events;
  JobStore jobs{settings.JobDir, keys, logs};
  Engine engine{clock, logs, jobs, events};
};

TEST_F(OnAir, TheProgrammePassesAndCommandsAreHeard) {
  settings.BypassVol = 0;
  settings.BufferSize = 1000;  // No whole number of blocks.
  studio.SetLevel(0.5);
  const Result<> started = engine.Start(settings);
  ASSERT_TRUE(started) << started.error();
  EXPECT_TRUE(OutputSettles(0.1f, 1));
  EXPECT_TRUE(test::WaitUntil([&] { return input_meter > 0.4; }));

  SndSignal bypass("processoff", settings);
  bypass.NoProcess = true;
  events.sendsettings.Fire(bypass);
  EXPECT_TRUE(OutputSettles(0.4975f, 0.5025f));

  settings.BypassVol = -60;
  engine.SetSettings(settings);
  EXPECT_EQ(events.restartAudio.Fire(), "READY");
  EXPECT_TRUE(OutputSettles(0.249f, 0.252f));

  EXPECT_EQ(events.stopcore.Fire(), true);
  EXPECT_TRUE(OutputSettles(0, 0));
  EXPECT_EQ(events.stopcore.Fire(), false);
  events.sendsettings.Fire(bypass);
  EXPECT_EQ(Log(), "");
}

TEST_F(OnAir, TheBackupPlayerFillsASilenceAndGivesWayWhenTheProgrammeReturns) {
  for (int song = 1; song <= 12; ++song) {
    test::WriteAudio(dir, fmt::format("Audio/Music/Pop/Artist{0} - Title{0}.wav", song),
                     test::Tone({.hz = 440, .seconds = 30, .rate = 48000}));
  }
  settings.SilDetectionOn = true;
  settings.SilTime = 10;
  ASSERT_TRUE(engine.Start(settings));
  EXPECT_TRUE(test::WaitUntil([&] { return std::abs(OutputTone() - 440) < 1; }));
  studio.SetLevel(0.5);
  EXPECT_TRUE(test::WaitUntil([&] { return std::abs(OutputTone() - 1000) < 1; }));
  EXPECT_EQ(events.stopcore.Fire(), true);
}

TEST_F(OnAir, AFailedStartSaysWhyAndTheNextOneWorks) {
  settings.Srate = 88200;
  EXPECT_EQ(engine.Start(settings).error(), "Wrong samplerate: 88200.000000");
  settings.Srate = 48000;
  settings.OutputDeviceName = "unplugged";
  EXPECT_EQ(engine.Start(settings).error(), "No valid output device found");
  EXPECT_EQ(events.stopcore.Fire(), false);

  settings.OutputDeviceName = "studio";
  studio.SetLevel(0.1);
  ASSERT_TRUE(engine.Start(settings));
  EXPECT_TRUE(OutputSettles(0.1f, 1));
}

}  // namespace
}  // namespace vexo::core

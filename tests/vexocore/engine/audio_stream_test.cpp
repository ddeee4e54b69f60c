#include "vexocore/engine/audio_stream.h"

#include <gmock/gmock.h>

#include "support/installation.h"
#include "support/jack/sound_server.h"
#include "support/wait.h"
#include "vexocore/engine/guarded_stream.h"

namespace vexo::core {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

TEST(Devices, ANameFindsTheFirstDeviceThatServesTheDirection) {
  const std::vector<AudioDevice> devices = {
      {.Name = "card", .Index = 0, .MaxOutputChannels = 2},
      {.Name = "card ", .Index = 1, .MaxInputChannels = 2, .MaxOutputChannels = 2},
      {.Name = "", .Index = 2, .MaxInputChannels = 2},
      {.Name = "default", .Index = 3, .MaxInputChannels = 2}};
  EXPECT_EQ(FindDeviceByName(" card", Direction::kOutput, devices)->Index, 0);
  EXPECT_EQ(FindDeviceByName("card", Direction::kInput, devices)->Index, 1);
  EXPECT_FALSE(FindDeviceByName("", Direction::kInput, devices));
  EXPECT_FALSE(FindDeviceByName("default", Direction::kInput, devices));
}

class Stream : public testing::Test {
 protected:
  Stream() {
    settings.UseDefault = false;
    settings.API = "JACK";
    settings.InputDeviceName = settings.OutputDeviceName = "system";
  }

  Result<std::unique_ptr<AudioStream>> Open(Occasion occasion = Occasion::kStart) {
    return AudioStream::Open(settings, 256, occasion, count_buffers);
  }

  bool AudioFlows() {
    const int before = whole_buffers;
    return test::WaitUntil([&] { return whole_buffers > before + 10; });
  }

  test::SoundServer server;
  test::Installation station;
  SettingsClass settings;
  std::atomic<int> whole_buffers = 0;
  AudioStream::Callback count_buffers = [this](auto input, auto output) {
    if (input.size() == 512 && output.size() == 512) ++whole_buffers;
  };
};

TEST_F(Stream, AFailureSaysWhatIsWrongAndNoOtherCardIsTaken) {
  settings.Srate = 96000;
  EXPECT_THAT(Open().error(), AllOf(StartsWith("Format not supported: "),
                                    HasSubstr("Samplerate: 96000\nInput device:\n\tsamplerate = "
                                              "48000, maximum channels = 2, system")));
  EXPECT_THAT(Open(Occasion::kRestart).error(), HasSubstr("Current samplerate: 96000\n"));
  settings.OutputDeviceName = "unplugged";
  EXPECT_EQ(Open().error(), "No valid output device found");
  settings.API = "MME";
  EXPECT_EQ(Open().error(), "No valid input device found");
}

TEST_F(Stream, TheNameDefaultStandsForTheLibrarysDefaultDevice) {
  settings.InputDeviceName = settings.OutputDeviceName = "default";
  const auto stream = Open();
  ASSERT_TRUE(stream) << stream.error();
  EXPECT_TRUE(AudioFlows());
}

TEST_F(Stream, TheGuardBringsAudioBackAfterTheSoundServerWasKilled) {
  GuardedStream stream(settings, 256, station.logs, count_buffers);
  ASSERT_TRUE(stream.Start());
  ASSERT_TRUE(AudioFlows());
  EXPECT_FALSE(stream.PlayoutGuardTick());
  EXPECT_EQ(station.Log(), "");

  // The dead server holds up the first restart; the guard says so, and looks again later.
  server.Kill();
  EXPECT_FALSE(stream.PlayoutGuardTick());
  EXPECT_TRUE(test::WaitUntil([&] {
    EXPECT_FALSE(stream.PlayoutGuardTick());
    return SplitLines(station.Log()).size() == 2;
  }));
  for (int tick = 0; tick < 3; ++tick) EXPECT_FALSE(stream.PlayoutGuardTick());
  EXPECT_FALSE(stream.StreamOk());
  EXPECT_THAT(SplitLines(station.Log()),
              ElementsAre(EndsWith("playout guard restart: 1: no valid input device found"),
                          EndsWith("playout guard restart: the sound card does not answer")));

  // On a loaded machine the reopening can outlast the guard's patience; a later tick takes it up.
  server.Start();
  EXPECT_TRUE(test::WaitUntil([&] { return stream.PlayoutGuardTick(); }));
  EXPECT_TRUE(AudioFlows());
  EXPECT_THAT(SplitLines(station.Log()).front(), EndsWith("playout guard restart:"));

  stream.Close();
  EXPECT_FALSE(stream.RestartAudio());
  EXPECT_EQ(SplitLines(station.Log()).size(), 3u);
}

}  // namespace
}  // namespace vexo::core

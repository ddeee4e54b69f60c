#include <gmock/gmock.h>

#include "libs/funcs/files.h"
#include "support/audio/audio_files.h"
#include "support/signal/signal.h"
#include "system/running_program.h"

namespace vexo::test {
namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::HasSubstr;

// The setup page, in the configuration window; pick lists open below their displays.
constexpr std::pair<int, int> kBufferSizeButton = {170, 85}, kSrateButton = {200, 122},
                              kInputButton = {411, 226}, kRestart = {495, 245};
constexpr int kBufferSizeX = 135, kBuffer1024Y = 143;
constexpr int kSrateX = 140, kSrate48000Y = 163, kSrate192000Y = 197;
constexpr int kInputX = 140, kInputSystemY = 250;

class EngineRestart : public RunningProgram {
 protected:
  void Press(std::pair<int, int> at) const { screen.Click(config, at.first, at.second); }

  /// Opens a pick list and takes the entry at that point, once the list is drawn over it.
  void Pick(std::pair<int, int> button, int x, int y) const {
    ClickAndWaitForFrame(button.first, button.second, {x, y});
    screen.Click(config, x, y);
  }

  void OpenSetupPage() {
    OpenConfig();
    MainTab(tabs::kSetup);
  }

  std::vector<double> Listen() {
    const std::vector<float> take = studio.Record(kRate / 4);
    return {take.begin(), take.end()};
  }
  double ToneLevel(double hz) { return ToneDb(Listen(), hz, kRate); }

  /// Chooses another buffer size, presses "restart", and freezes the sound server at once, so that
  /// it holds the restart up as a card that does not answer would.
  [[nodiscard]] std::shared_ptr<void> PressRestartAndFreeze() {
    OpenSetupPage();
    Pick(kBufferSizeButton, kBufferSizeX, kBuffer1024Y);
    Press(kRestart);
    return server.Freeze();
  }

  /// The pixels of the dark head of a box in the main window.
  int BoxHeadPixels() const {
    return screen.Capture(window).Count({13, 13, 13}, {0, 0, 530, 340}, 1);
  }
};

TEST_F(EngineRestart, StartsTheStreamOnTheChosenDevices) {
  studio.SetLevel(0.1);
  Start("encodermode=:=1\noutputmode=:=1\n");
  const auto on_air = [&](bool studio_heard) {
    return ToneLevel(19000) > -40 && (ToneLevel(1000) > -40) == studio_heard;
  };
  ASSERT_TRUE(WaitUntil([&] { return on_air(true); }));

  OpenSetupPage();
  Pick(kInputButton, kInputX, kInputSystemY);  // The sound server's own, silent input.
  Pick(kBufferSizeButton, kBufferSizeX, kBuffer1024Y);
  Press(kRestart);
  // The multiplex goes on, now without the studio.
  EXPECT_TRUE(WaitUntil([&] { return on_air(false); }));
  CloseConfig();
  EXPECT_THAT(
      dir.Read("Settings/vexo.ini"),
      AllOf(HasSubstr("inputdevicename=:=system\r\n"), HasSubstr("outputdevicename=:=studio\r\n"),
            HasSubstr("buffersize=:=1024\r\n"), HasSubstr("srate=:=192000\r\n")));
  ShutDown();
}

// The sound server runs at one rate, and refuses a stream at any other.
TEST_F(EngineRestart, ARefusedRateBringsTheOldSettingsBackAndSaysWhy) {
  studio.SetLevel(0.1);
  Start("subwinpointx=:=3\nsubwinpointy=:=400\n");
  ASSERT_TRUE(WaitUntil([&] { return ToneLevel(1000) > -40; }));
  const int heads = BoxHeadPixels();

  OpenSetupPage();
  Pick(kSrateButton, kSrateX, kSrate48000Y);
  Press(kRestart);
  EXPECT_TRUE(WaitUntil([&] { return BoxHeadPixels() > heads + 10000; }));
  Keep("refused-rate");
  EXPECT_LT(ToneLevel(1000), -100);  // A failed restart leaves the engine stopped.
  CloseConfig();
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("srate=:=192000\r\n"));

  // The rate that the server runs at brings the stream back.
  OpenConfig();  // On the setup page, where it was closed.
  Pick(kSrateButton, kSrateX, kSrate192000Y);
  Press(kRestart);
  EXPECT_TRUE(WaitUntil([&] { return ToneLevel(1000) > -40; }));
  CloseConfig();
  ShutDown();
}

TEST_F(EngineRestart, ATakeOverGoesOnWithTheSameSong) {
  // Each song a tone of its own.
  std::vector<double> tones;
  for (int song = 1; song <= 12; ++song) {
    tones.push_back(200 + 100 * song);
    WriteAudio(dir, fmt::format("Audio/Music/All/Artist{0} - Title{0}.wav", song),
               Tone({.hz = tones.back(), .seconds = 60, .amplitude = 0.3}));
  }
  dir.Write("Format/format.fmt", "Music/All");
  Start("sildetection=:=true\nsiltime=:=10\nshowplayerlist=:=true\n");
  const auto playing = [&]() -> double {
    const std::vector<double> air = Listen();
    for (const double hz : tones) {
      if (ToneDb(air, hz, kRate) > -40) return hz;
    }
    return 0;
  };
  double song = 0;
  ASSERT_TRUE(WaitUntil([&] { return (song = playing()) > 0; }));

  OpenSetupPage();
  Pick(kBufferSizeButton, kBufferSizeX, kBuffer1024Y);
  Press(kRestart);
  // The new engine saves the settings once it runs.
  ASSERT_TRUE(WaitUntil([&] {
    return dir.Read("Settings/vexo.ini").find("buffersize=:=1024") != std::string::npos;
  }));
  double after = 0;
  ASSERT_TRUE(WaitUntil([&] { return (after = playing()) > 0; }));
  EXPECT_EQ(after, song);
  CloseConfig();
  EXPECT_FALSE(Exist(dir.Path("Format/restart.json")));
  ShutDown();
}

TEST_F(EngineRestart, AHeldRestartNeitherLocksTheWindowsNorHoldsUpTheShutdown) {
  studio.SetLevel(0.1);
  Start("");
  ASSERT_TRUE(WaitUntil([&] { return ToneLevel(1000) > -40; }));
  const std::shared_ptr<void> frozen = PressRestartAndFreeze();
  CloseConfig();
  std::this_thread::sleep_for(1s);
  OpenConfig();  // The main window answers.
  Keep("held-restart-window-opened-again");
  CloseConfig();
  ShutDown(5s);  // A shutdown waits 3 s for the restart, then ends without it.
  EXPECT_THAT(dir.Read("Settings/vexo.ini"),
              AllOf(HasSubstr("buffersize=:=1024\r\n"), HasSubstr("windowsizew=:=530\r\n")));
}

TEST_F(EngineRestart, AHeldRestartEndsAsEverOnceTheCardAnswersAfterTheWindowClosed) {
  studio.SetLevel(0.1);
  Start("");
  ASSERT_TRUE(WaitUntil([&] { return ToneLevel(1000) > -40; }));
  const int heads = BoxHeadPixels();
  std::shared_ptr<void> frozen = PressRestartAndFreeze();
  CloseConfig();
  const auto closed = SettingsSaved();
  std::this_thread::sleep_for(2s);
  frozen.reset();
  EXPECT_TRUE(WaitUntil([&] { return SettingsSaved() != closed; })) << "saved at the \"READY\"";
  EXPECT_TRUE(WaitUntil([&] { return ToneLevel(1000) > -40; }));
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("buffersize=:=1024\r\n"));
  EXPECT_LT(BoxHeadPixels(), heads + 10000) << "no error to tell";
  ShutDown();
}

}  // namespace
}  // namespace vexo::test

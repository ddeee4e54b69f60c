#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "support/signal/signal.h"
#include "system/running_program.h"

namespace vexo::test {
namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

using namespace tabs;

class ConfigWindow : public RunningProgram {
 protected:
  /// The level of the studio's tone in what the program sends, in dB.
  double ToneLevel(double hz = 1000) {
    const std::vector<float> take = studio.Record(kRate / 2);
    const std::vector<double> air(take.begin(), take.end());
    return ToneDb(air, hz, kRate);
  }

  /// Clicks a stepper's button that many times, each click on its own.
  void Step(int x, int y, int times) const {
    for (int click = 0; click < times; ++click) {
      screen.Click(config, x, y);
      std::this_thread::sleep_for(30ms);
    }
  }

  int SetFiles() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path("Settings"))) {
      count += entry.path().extension() == ".set";
    }
    return count;
  }

  int Threads() const {
    const std::filesystem::path tasks = fmt::format("/proc/{}/task", program->Id());
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(tasks), {}));
  }
};

TEST_F(ConfigWindow, OpensOnceWhereItWasAndHoldsOffTheShutdown) {
  Start("subwinpointx=:=3\nsubwinpointy=:=400\n");
  OpenConfig();
  const Area shown = screen.AreaOf(config);
  EXPECT_EQ(shown.x, 10);
  EXPECT_EQ(shown.y, 400);
  EXPECT_EQ(SetFiles(), 14);

  // The window's title bar covers the main window's buttons there.
  screen.Xdotool(fmt::format("windowmove {} 700 500", config));
  ASSERT_TRUE(WaitUntil([&] { return screen.AreaOf(config).x > 600; }));
  screen.Click(window, 477, 343);
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(CountWindows("^Vexo Config$"), 1);

  // Were the shutdown question asked, this would answer "yes".
  screen.Click(window, 55, 343);
  std::this_thread::sleep_for(1s);
  screen.Click(window, 221, 254);
  std::this_thread::sleep_for(2s);
  EXPECT_TRUE(program->IsRunning());

  CloseConfig();
  ShutDown();
}

TEST_F(ConfigWindow, ClickedStepsReachThePresetAndTheSettingsFile) {
  Start("");
  std::this_thread::sleep_for(2s);
  OpenConfig();  // A first opening shows the processing page.
  NestedTab(kLeveler);
  Step(262, 171, 3);
  NestedTab(kPostprocessing);
  screen.Click(config, 906, 156);
  CloseConfig();
  EXPECT_THAT(dir.Read("Settings/web.set"), HasSubstr("drivevol=:=33\r\n"));
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("mainvol=:=-59\r\n"));
  ShutDown();
}

// The recording is the left channel of the line output, or the multiplex.
TEST_F(ConfigWindow, LineOutRaisesTheLineOutput) {
  studio.SetLevel(0.1);
  Start("");
  OpenConfig();  // A first opening shows the processing page.
  NestedTab(kPostprocessing);
  std::this_thread::sleep_for(3s);  // The dynamics settle on the steady tone.
  const double before = ToneLevel();
  Step(906, 156, 10);
  std::this_thread::sleep_for(1s);
  EXPECT_NEAR(ToneLevel() - before, 1.0, 0.1);
  CloseConfig();
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("mainvol=:=-50\r\n"));
  ShutDown();
}

// The test tone belongs to the FM and AM encoders: the line output never carries it.
TEST_F(ConfigWindow, PilotLevelAndTestToneChangeTheMultiplex) {
  studio.SetLevel(0.1);
  Start("encodermode=:=1\noutputmode=:=1\n");
  OpenConfig();
  MainTab(kFm);
  std::this_thread::sleep_for(1s);
  const double pilot = ToneLevel(19000);
  Step(644, 197, 10);
  std::this_thread::sleep_for(1s);
  EXPECT_NEAR(ToneLevel(19000) - pilot, Db(110.0 / 100), 0.05);

  MainTab(kTestSignal);
  screen.Click(config, 468, 118);  // "high"
  std::this_thread::sleep_for(1s);
  EXPECT_GT(ToneLevel(400), -20);
  EXPECT_LT(ToneLevel(1000), -60);
  screen.Click(config, 428, 118);  // "off"
  std::this_thread::sleep_for(1s);
  EXPECT_LT(ToneLevel(400), -60);
  EXPECT_GT(ToneLevel(1000), -30);
  CloseConfig();
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("pilotlevel=:=10\r\n"));
  ShutDown();
}

// Every page, a pick list left open on the setup page and a menu on the processing page.
TEST_F(ConfigWindow, FiftyOpeningsLeaveNoThreadsAndThePresetAsTheyWere) {
  studio.SetLevel(0.1);
  Start("");
  std::this_thread::sleep_for(2s);
  const int threads = Threads();
  std::string preset;  // Written by the first opening.
  for (int opening = 0; opening < 50; ++opening) {
    OpenConfig();
    for (const int tab : {kFm, kAm, kEqualizer, kPreset, kTestSignal, kLog, kCredits}) {
      MainTab(tab);
    }
    // Each book opens on the page that was shown last, its first one.
    MainTab(kProcessing);
    for (const int tab : {kLeveler, kCompressor, kPostprocessing, kPreprocessing}) NestedTab(tab);
    MainTab(kPlayer);
    for (const int tab : {kFormats, kContainers, kMessages, kDownloads, kHistory, kPlayerSetup})
      NestedTab(tab);
    MainTab(kSetup);
    screen.Click(config, 200, 122);  // The sample rate's pick list.
    std::this_thread::sleep_for(200ms);
    if (opening == 0) Keep("left-open");
    CloseConfig();
    if (opening == 0) preset = dir.Read("Settings/web.set");
  }
  std::this_thread::sleep_for(2s);
  EXPECT_EQ(Threads(), threads);
  EXPECT_EQ(dir.Read("Settings/web.set"), preset);
  EXPECT_FALSE(preset.empty());
  ShutDown();
}

// Each step moves one entry of the control's list.
TEST_F(ConfigWindow, ClickedListEntriesAreStoredInTheirOwnUnits) {
  Start("preset=:=web\n");
  OpenConfig();  // A first opening shows the processing page.
  NestedTab(kLeveler);
  Step(457, 335, 3);  // Symmetry maximum, 1 -> 2.5 dB.
  Step(541, 252, 8);  // Band 3's release, 6 -> 1.5 s.
  NestedTab(kCompressor);
  Step(22, 214, 22);  // Band 1's release, 2.5 -> 0.125 s.
  NestedTab(kPostprocessing);
  Step(56, 278, 10);   // "release upper(s)", 20 -> 10.
  Step(906, 156, 20);  // "line out(dB)", -6 -> -4.
  CloseConfig();
  EXPECT_THAT(
      dir.Read("Settings/web.set"),
      AllOf(HasSubstr("balancemax=:=25\r\n"), HasSubstr("band3levrelease=:=150\r\n"),
            HasSubstr("band1limrelease=:=125\r\n"), HasSubstr("endlimrelease=:=10000\r\n")));
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("mainvol=:=-40\r\n"));
  ShutDown();
}

}  // namespace
}  // namespace vexo::test

#pragma once

#include <gmock/gmock.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/screen/screen.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace vexo::test {

/// The real program in an empty folder, on a virtual screen with a window manager. What it runs
/// on besides, a sound server and a studio, each test's fixture adds.
class ProgramOnScreen : public testing::Test {
 protected:
  explicit ProgramOnScreen(ScreenOptions screen_options = {.width = 1920,
                                                           .height = 1080,
                                                           .window_manager = true})
      : screen(screen_options) {}

  /// The program ends before what it runs on: the fixture's sound server goes first otherwise.
  void TearDown() override { program.reset(); }

  /// Starts it on the settings that the folder holds, and waits for its main window.
  void Launch(std::vector<std::string> environment = {}) {
    window = screen.OpenWindow("^Vexo$", [&] { Spawn(std::move(environment)); });
  }

  /// Starts it, and leaves waiting for its window to the caller.
  void Spawn(std::vector<std::string> environment = {}) {
    program.emplace(std::vector<std::string>{VEXO_PROGRAM},
                    ProcessOptions{.folder = dir.Path(),
                                   .environment = std::move(environment),
                                   .output = dir.Path("output")});
  }

  /// Answers the shutdown question with "yes", and expects a clean end within `limit`.
  void ShutDown(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    screen.ClickAndWaitForFrame(window, 55, 343, {221, 254});
    screen.Click(window, 221, 254);  // "yes"
    ASSERT_TRUE(WaitUntil([&] { return !program->IsRunning(); }, limit));
    EXPECT_EQ(program->Wait(), 0) << dir.Read("output") << dir.Read("Errorlog/stacklog.txt");
  }

  /// Keeps a picture of the whole screen, to be looked at, when VEXO_SCREENSHOTS is set.
  void Keep(const std::string& name) const { screen.Capture().SaveForViewing(name); }

  /// The error log as it stands on the disk.
  std::string ErrorLog() const { return dir.Read("Errorlog/vexolog.txt"); }

  TempDir dir;
  Screen screen;
  std::optional<ChildProcess> program;
  Screen::WindowId window = 0;
};

}  // namespace vexo::test

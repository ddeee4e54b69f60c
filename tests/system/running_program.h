#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "libs/funcs/text.h"
#include "support/jack/sound_server.h"
#include "support/jack/studio.h"
#include "support/manual_clock.h"
#include "system/program_on_screen.h"
#include "vexocore/settings/settings_store.h"

namespace vexo::test {

/// The tabs of the configuration window, by x: the main notebook's, then those of the processing
/// and player notebooks nested under it.
namespace tabs {
constexpr int kProcessing = 37, kFm = 102, kAm = 154, kEqualizer = 210, kPreset = 263, kSetup = 315,
              kPlayer = 367, kTestSignal = 434, kLog = 497, kCredits = 549;
constexpr int kPreprocessing = 44, kLeveler = 117, kCompressor = 182, kPostprocessing = 269;
constexpr int kPlayerSetup = 27, kFormats = 83, kContainers = 143, kMessages = 210,
              kDownloads = 280, kHistory = 341;
}  // namespace tabs

/// The real program in an empty folder, on a full-size virtual screen with a window manager and a
/// virtual sound card, with the configuration window at hand. Points are at scale 1.
class RunningProgram : public ProgramOnScreen {
 protected:
  static constexpr int kRate = 192000;

  /// Starts it on the studio's devices, with these lines added to a new settings file.
  void Start(std::string_view more_settings) {
    dir.Write("Settings/vexo.ini",
              fmt::format("srate=:={}\napi=:=JACK\nusedefault=:=false\nhighpriority=:=false\n"
                          "inputdevicename=:=studio\noutputdevicename=:=studio\n{}",
                          kRate, more_settings));
    Launch();
  }

  /// Writes the settings file through the program's own store, with the studio's devices, the mail
  /// server on loopback at `smtp_port`, which the window offers no port for, and `edit` besides.
  void InstallWithMailServer(int smtp_port,
                             const std::function<void(core::SettingsClass&)>& edit = {}) const {
    ManualClock clock;
    core::Logs logs{dir.Path(), clock};
    core::Keys keys{dir.Path(), logs};
    core::SettingsStore store{dir.Path(), logs, keys};
    core::SettingsClass settings = store.LoadConfig();
    settings.Srate = kRate;
    settings.API = "JACK";
    settings.InputDeviceName = settings.OutputDeviceName = "studio";
    settings.UseDefault = settings.HighPriority = false;
    settings.Mailserver = "127.0.0.1";
    settings.MailServerport = smtp_port;
    settings.MailAuthentication = "NONE";
    if (edit) edit(settings);
    ASSERT_TRUE(store.SaveConfig(settings));
  }

  /// Presses "config" and waits for the window.
  void OpenConfig() {
    config = screen.OpenWindow("^Vexo Config$", [&] { screen.Click(window, 477, 343); });
  }

  /// Presses "close" and waits until the window has gone and the settings are written.
  void CloseConfig() {
    screen.Click(config, 501, 584);
    ASSERT_TRUE(WaitUntil([&] { return !screen.FindWindow("^Vexo Config$"); }));
  }

  /// Puts `text` in the place of the one line, of up to 80 characters, that the field at that point
  /// holds.
  void Replace(std::pair<int, int> field, const std::string& text) const {
    screen.Click(config, field.first, field.second);
    screen.Xdotool("key --repeat 80 --delay 5 BackSpace key --repeat 80 --delay 5 Delete");
    screen.Type(text);
  }

  /// A tab of the main notebook, by its x; the nested notebooks' tabs lie below them.
  void MainTab(int x) const { ClickAndWaitForFrame(x, 18, {x, 18}); }
  void NestedTab(int x) const { ClickAndWaitForFrame(x, 48, {x, 48}); }

  void ClickAndWaitForFrame(int x, int y, std::pair<int, int> watch) const {
    screen.ClickAndWaitForFrame(config, x, y, watch);
  }

  /// When the settings file was last written.
  std::filesystem::file_time_type SettingsSaved() const {
    return std::filesystem::last_write_time(dir.Path("Settings/vexo.ini"));
  }

  /// How many windows of that title are on show.
  static int CountWindows(const std::string& title) {
    const Finished found = RunProgram({"xdotool", "search", "--onlyvisible", "--name", title});
    return found.status == 0 ? static_cast<int>(SplitLines(found.output).size()) : 0;
  }

  SoundServer server{kRate};
  Studio studio;
  Screen::WindowId config = 0;
};

}  // namespace vexo::test

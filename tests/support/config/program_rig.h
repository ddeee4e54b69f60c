#pragma once

#include <string>
#include <vector>

#include "support/gui/gui_rig.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"
#include "vexo/config/config_context.h"

namespace vexo::test {

/// What the configuration window sees of the main window, recorded.
struct RecordedMainWindow final : app::MainWindowHooks {
  void ShowMessage(std::string_view title, std::string_view text) override {
    messages.push_back(std::string(title) + "\n" + std::string(text));
  }
  void ShowIdentity(const std::string& text) override { identity = text; }
  void SetDisplayTopDown(bool on) override { top_down = on; }
  void UpdatePlaylistView() override { ++playlist_updates; }
  bool PlaylistShown() const override { return playlist_shown; }
  int64_t RestTime() const override { return rest_time; }
  void SetPlayerIsRunning(bool running) override { player_is_running = running; }

  std::vector<std::string> messages;
  std::string identity;
  bool top_down = false;
  int playlist_updates = 0;
  bool playlist_shown = false;
  int64_t rest_time = 0;  ///< Tenths of a second.
  bool player_is_running = false;
};

/// The program behind a configuration window, in a fresh station folder, with a headless window
/// system and a manual clock. The engine is made but not started; every send is recorded, and
/// the keys are those the engine's dispatcher knows.
class ProgramRig : public HeadlessWindow {
 public:
  ProgramRig();

  /// The records sent since the last call.
  std::vector<core::SndSignal> TakeSent();
  /// The keys of the records sent since the last call.
  std::vector<std::string> TakeSentKeys();

  TempDir dir;
  ManualClock clock;
  core::Logs logs{dir.Path(), clock};
  core::Keys keys{dir.Path(), logs};
  core::SettingsStore store{dir.Path(), logs, keys};
  core::SettingsClass settings = store.LoadConfig();
  core::JobStore jobs{settings.JobDir, keys, logs};
  core::EventRegistry events;
  app::AppCells cells;
  core::SndSignal sndSignal;
  RecordedMainWindow main_window;
  app::DeviceTables device_tables;

 private:
  std::vector<core::SndSignal> sent_;
  bool registered_;  // Before the engine, which then finds "sendsettings" taken.

 public:
  core::Engine engine{clock, logs, jobs, events};
  app::ProgramParts parts{driver, theme,  clock, settings,  store,       logs, keys,         jobs,
                          events, engine, cells, sndSignal, main_window, 1.0,  device_tables};
};

}  // namespace vexo::test

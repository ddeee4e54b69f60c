#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/gui/gui_rig.h"
#include "support/installation.h"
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

/// The program behind a configuration window, in a fresh installation: its jobs, events, flags
/// and main window, and an engine that is made but not started.
class StationProgram : public Installation {
 public:
  using SendHandler = std::function<void(const core::SndSignal&)>;

  /// With `on_send`, the commands go there and never reach the engine.
  StationProgram(zunt::Driver& driver, zunt::Theme& theme, double scale, SendHandler on_send = {});

  core::JobStore jobs{settings.JobDir, keys, logs};
  core::EventRegistry events;
  app::AppCells cells;
  core::SndSignal sndSignal;
  RecordedMainWindow main_window;
  app::DeviceTables device_tables;

 private:
  bool hears_sends_;  // Before the engine, which then finds "sendsettings" taken.

 public:
  core::Engine engine{clock, logs, jobs, events};
  app::EngineThread engine_thread;  // Ends before the engine that it works on.
  app::ProgramParts parts;
};

/// The program behind a configuration window, with a headless window system and a manual clock.
/// Every send is recorded, and the keys are those the engine's dispatcher knows.
class ProgramRig : public HeadlessWindow, public StationProgram {
 public:
  ProgramRig();

  /// The records sent since the last call.
  std::vector<core::SndSignal> TakeSent();
  /// The keys of the records sent since the last call.
  std::vector<std::string> TakeSentKeys();

 private:
  std::vector<core::SndSignal> sent_;
};

}  // namespace vexo::test

#pragma once

#include <mutex>
#include <optional>
#include <thread>

#include "gui/zunt/ui_timer.h"
#include "vexo/config/config_cells.h"
#include "vexo/config/config_context.h"
#include "vexo/config/config_window.h"
#include "vexo/device_tables.h"
#include "vexo/main_window.h"
#include "vexo/preset_planner.h"
#include "vexocore/engine/engine.h"
#include "vexocore/mail/mail_dispatch.h"
#include "vexocore/settings/settings_store.h"

namespace vexo::app {

/// The whole program: it owns the settings, the engine and the main window, and wires them
/// together. It is made and used on the UI thread, and ends the GUI when the operator shuts down.
class Application {
 public:
  /// `app_dir` is the folder that holds the station's files.
  Application(zunt::Driver& driver, const Clock& clock, const std::string& app_dir);
  ~Application() { driver_.AfterEachTask(nullptr); }
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// Whether the engine is still being started, stopped or restarted. After a shutdown that is
  /// work that the sound card holds up, and works on this object: the process must then end
  /// without destroying it.
  bool EngineAtWork() const { return engine_thread_.Busy(); }

 private:
  core::SettingsClass LoadSettings(const std::string& app_dir);
  void RegisterHandlers();
  void RegisterPlayerHandlers();
  void PostLevels(const core::RcvSignal& levels);
  /// Gives the engine a copy of the settings when they differ from those it was given last.
  void HandOverSettings();
  void StartEngine();
  void OnEngineStarted(const Result<>& outcome);
  /// Fires "sendsettings" with the one command record, whatever BLOCKSND says.
  void Send(std::string_view key);
  void OnShortcutKey(const zunt::KeyboardEvent& event);
  void CheckPresetPlanner();
  void StartUpdateCheck(double box_scale);
  /// The "config" button.
  void OpenConfigWindow();
  void ConfirmShutdown();
  void ShutdownApplication();

  zunt::Driver& driver_;
  const Clock& clock_;
  const double scale_;  // SCALE
  core::Logs logs_;
  core::Keys keys_;
  core::SettingsStore store_;
  core::SettingsClass settings_;     // SETTINGS
  core::SettingsClass handed_over_;  // To the engine, last.
  core::JobStore jobs_;
  core::MailDispatch mail_;
  core::EventRegistry events_;
  AppCells cells_;
  core::SndSignal sndSignal_;   // Holds the shortcuts' states too, which no setting keeps.
  DeviceTables device_tables_;  // APIS and DEVICES, as the last device search found them.

  zunt::Theme theme_;
  MainWindow main_window_;
  PresetPlanner planner_;
  bool update_reported_ = false;  // updateCheckDone
  bool shutting_down_ = false;
  zunt::UiTimer rest_time_ticker_{driver_};
  zunt::UiTimer engine_start_timer_{driver_};
  zunt::UiTimer first_update_timer_{driver_};
  zunt::UiTimer clock_timer_{driver_};
  zunt::UiTimer daily_update_timer_{driver_};

  std::mutex levels_mutex_;
  std::optional<core::RcvSignal> unshown_levels_;

  // What runs on other threads comes last, so that it ends first.
  core::Engine engine_;
  EngineThread engine_thread_{driver_};
  std::jthread update_check_;

  // The configuration window works on all of the above, and so goes before it.
  ProgramParts program_{driver_,    theme_,       clock_,  settings_,     store_,         logs_,
                        keys_,      jobs_,        events_, engine_,       engine_thread_, cells_,
                        sndSignal_, main_window_, scale_,  device_tables_};
  config::ConfigWindowHolder config_window_{program_};
};

}  // namespace vexo::app

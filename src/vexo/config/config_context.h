#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gui/zunt/driver.h"
#include "libs/funcs/clock.h"
#include "vexo/config/config_cells.h"
#include "vexo/device_tables.h"
#include "vexo/engine_thread.h"
#include "vexocore/chain/snd_signal.h"
#include "vexocore/downloads/job_store.h"
#include "vexocore/engine/engine.h"
#include "vexocore/engine/event_registry.h"
#include "vexocore/settings/keys.h"
#include "vexocore/settings/logs.h"
#include "vexocore/settings/settings_store.h"

namespace vexo::zunt {
class Theme;
}

namespace vexo::app {

/// What the configuration window may ask of the main window.
class MainWindowHooks {
 public:
  virtual ~MainWindowHooks() = default;

  /// The main window's message box with one "close" button.
  virtual void ShowMessage(std::string_view title, std::string_view text) = 0;
  /// Shows the station's identity under the logo.
  virtual void ShowIdentity(const std::string& identity) = 0;
  /// The compressor display's direction.
  virtual void SetDisplayTopDown(bool top_down) = 0;
  /// Shows the playlist view when the setting asks for it and the backup player runs.
  virtual void UpdatePlaylistView() = 0;
  /// Whether the playlist view is on screen.
  virtual bool PlaylistShown() const = 0;
  /// What is left of the item on air, in tenths of a second, as the playlist view counts it.
  virtual int64_t RestTime() const = 0;
  /// The engine, and with it the backup player, has come up or gone down.
  virtual void SetPlayerIsRunning(bool running) = 0;
};

/// A key that, with Ctrl, toggles a state of the engine that no setting keeps, and sends it by its
/// command at once. A new chain starts with each of them off.
struct Shortcut {
  zunt::KeyboardKey key;
  std::string_view command;
  bool core::SndSignal::*state;
};

inline constexpr Shortcut kShortcuts[] = {
    {zunt::KeyK, "disablecomp", &core::SndSignal::DisableCompressor},
    {zunt::KeyM, "mute", &core::SndSignal::Mute},
    {zunt::KeyS, "mono", &core::SndSignal::Mono},
    {zunt::KeyL, "logging", &core::SndSignal::Logging},
    {zunt::KeyP, "processoff", &core::SndSignal::NoProcess}};

/// The program behind the configuration window, for one opening. Everything outlives the window;
/// all of it belongs to the UI thread except where the types say otherwise.
struct ProgramParts {
  zunt::Driver& driver;
  zunt::Theme& theme;
  const Clock& clock;
  core::SettingsClass& settings;  ///< SETTINGS
  core::SettingsStore& store;
  core::Logs& logs;
  core::Keys& keys;
  core::JobStore& jobs;
  core::EventRegistry& events;
  core::Engine& engine;
  /// Where the engine is started, stopped and restarted; it outlives every window.
  EngineThread& engine_thread;
  AppCells& cells;
  core::SndSignal& sndSignal;  ///< The one command record; holds the shortcuts' states too.
  MainWindowHooks& main_window;
  double scale;  ///< SCALE, at least 1.
  /// APIS and DEVICES as the last device search found them; the setup page's restart renews them.
  DeviceTables& device_tables;

  /// Fires "sendsettings" with `sndSignal` after putting `key` and all of `settings` into it, and
  /// then what `carry` puts there; the shortcuts' states stay. It does not look at BLOCKSND: that
  /// is the caller's gate.
  void Send(std::string_view key, const std::function<void(core::SndSignal&)>& carry = {}) {
    sndSignal.SetInit(settings);
    sndSignal.Cmd = key;
    if (carry) carry(sndSignal);
    events.sendsettings.Fire(sndSignal);
  }

  /// Ctrl with a shortcut's key: toggles its state and sends it; the open configuration window
  /// shows the bypass as it now is.
  void ToggleShortcut(const Shortcut& shortcut) {
    sndSignal.NoProcess = cells.processOff;  // Ctrl+P switches the bypass that the box shows.
    sndSignal.*shortcut.state = !(sndSignal.*shortcut.state);
    cells.processOff = sndSignal.NoProcess;
    Send(shortcut.command);
    if (const auto window = cells.engineStates.lock()) window->showBypass();
  }

  /// Sends those of the shortcuts' states that are on, the bypass as the window shows it, to an
  /// engine that has just started: its chain has them all off, and took none that was sent while
  /// it started.
  void SendShortcutStates() {
    sndSignal.NoProcess = cells.processOff;  // The leveler page sets it also while it cannot send.
    for (const Shortcut& shortcut : kShortcuts) {
      if (sndSignal.*shortcut.state) Send(shortcut.command);
    }
  }
};

}  // namespace vexo::app

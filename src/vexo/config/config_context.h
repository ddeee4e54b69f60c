#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gui/zunt/driver.h"
#include "libs/funcs/clock.h"
#include "vexo/config/config_cells.h"
#include "vexo/device_tables.h"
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
};

}  // namespace vexo::app

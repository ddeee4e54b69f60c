#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "vexocore/playlist/playitem.h"

namespace vexo::app {

/// What the preset planner's clock shows on the preset page while the configuration window is open.
struct PresetClockHooks {
  /// The clock has come to another day or hour (Monday is day 0).
  std::function<void(int day, int hour)> showTime;
  /// The planner has switched SETTINGS to another preset.
  std::function<void()> showPreset;
};

/// What the open configuration window shows again of the engine's states when they change without
/// it.
struct EngineStateHooks {
  /// Ctrl+P has switched the bypass.
  std::function<void()> showBypass;
  /// An engine restart has ended, whichever window pressed: the new chain runs without bypass and
  /// test tone, or after an error SETTINGS hold the sound card from before the press again.
  std::function<void()> showRestartEnd;
};

/// The application's flags and the cells that outlive one opening of the configuration window. The
/// application owns the one set; the main window, the engine start and every opening of the
/// configuration window share it. The atomics are read on timer and engine threads; everything
/// else belongs to the UI thread.
struct AppCells {
  // The application's flags.
  std::atomic<bool> BLOCKSND{false};         ///< Settings are not sent to the engine.
  std::atomic<bool> BLOCKSETUP{true};        ///< The configuration window is open or being built.
  std::atomic<bool> CORE_IS_RUNNING{false};  ///< The engine runs and must be stopped.
  std::atomic<bool> FIRSTSTART{true};        ///< No engine start has succeeded yet.
  std::atomic<bool> RESTART{false};  ///< An engine restart with a saved player is under way.

  // What the player pages have changed and not yet handed to the engine.
  bool FORMATCHANGED = false;
  bool CONTAINERCHANGED = false;
  bool JOBCHANGED = false;
  bool EMAILCHANGED = false;

  /// The presence clip meter's level, in half-decibel steps: raised by the engine's reports,
  /// lowered by the window's ticker.
  std::atomic<int64_t> CLIPDATA{0};
  std::atomic<bool> showCliptick{false};  ///< The clip meter is on screen.

  bool blockShutdown = false;  ///< The configuration window is open.
  int64_t testSelection = 0;   ///< The test signal chosen last: 0 off, 1 high, 2 low.
  bool processOff = false;     ///< Processing is bypassed (Ctrl+P, or the leveler page).
  bool fmOn = false;           ///< The fm page's "fm processing active" was last ticked.
  std::string nbpage;          ///< The main notebook's page on screen; empty while closed.
  std::string lastDir;  ///< Where the preset import and the messages page's chooser were left.

  // The preset planner's clock: the local weekday (Monday is 0) and hour at start, and then the
  // clock's while the planner is on. The preset page opens on them.
  int currentDay = 0;
  int currentHour = 0;
  /// The preset page of the open window, if any.
  std::weak_ptr<const PresetClockHooks> presetClock;
  /// The open configuration window, if any.
  std::weak_ptr<const EngineStateHooks> engineStates;

  /// The backup player's playlist as the main window shows it.
  core::Playitemlist ShowList() const {
    const std::lock_guard lock(show_list_mutex_);
    return cur_show_list_;
  }
  void SetShowList(core::Playitemlist list) {
    const std::lock_guard lock(show_list_mutex_);
    cur_show_list_ = std::move(list);
  }

 private:
  mutable std::mutex show_list_mutex_;
  core::Playitemlist cur_show_list_;  // curShowList
};

}  // namespace vexo::app

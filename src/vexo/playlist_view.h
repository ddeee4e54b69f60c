#pragma once

#include <atomic>
#include <cstdint>

#include "gui/tovu/report_ctrl.h"
#include "vexo/config/config_cells.h"
#include "vexocore/playlist/playitem.h"
#include "vexocore/settings/settings.h"

namespace vexo::app {

/// The backup player's playlist in the main window: one row per planned item, with its start,
/// artist, title and length. The item on air comes first, with its remaining time and a bar that
/// turns orange in its last 20 seconds.
///
/// The player reports on its own threads; those handlers keep the cells and post every change of
/// the view to the UI thread, in order. The rest runs on the UI thread.
class PlaylistView {
 public:
  static constexpr zunt::Color kOnAirColor{0.3f, 1, 0, 1};
  static constexpr zunt::Color kEndingColor{1, 0.45f, 0, 1};

  PlaylistView(tovu::ReportCtrl& report, zunt::Driver& driver, AppCells& cells,
               const core::SettingsClass& settings);

  tovu::ReportCtrl& Report() { return report_; }
  /// What is left of the item on air, in tenths of a second.
  int64_t RestTime() const { return restTime_; }
  /// The engine has come up: the player may be on air from the start.
  void SetPlayerIsRunning(bool running) { playerIsRunning_ = running; }

  /// "showPlaylist": `timeset` says that the first item has only begun, so its whole length is
  /// left.
  void OnShowPlaylist(const core::Playitemlist& plist, bool timeset);
  /// "activatePlaylist": the player has come on air or gone off it.
  void OnActivatePlaylist(bool show);
  /// "playerRun": the time left of the item on air, in tenths of a second. Shown at the next tick.
  void OnPlayerRun(int64_t playerTime);

  /// Every second: counts the remaining time down between the player's reports.
  void UpdateRestTime();
  /// Shows the view while the player is on air and the setting "showplayerlist" is on.
  void UpdateVisibility();

  /// The details of the row that was clicked, in a list beside the pointer.
  void ShowTrackInfo(const zunt::MouseEvent& event, const zunt::FontPtr& font, int line_height);

 private:
  void Refill(const core::Playitemlist& plist, bool timeset);
  /// The bar of the item on air, scaled to its last 30 seconds once they have come.
  void ShowEnding(int64_t seconds_left);

  tovu::ReportCtrl& report_;
  zunt::Driver& driver_;
  AppCells& cells_;
  const core::SettingsClass& settings_;

  std::atomic<int64_t> restTime_{0};  ///< Tenths of a second.
  std::atomic<bool> setColorBlock_{false};
  std::atomic<bool> playerIsRunning_{false};
};

}  // namespace vexo::app

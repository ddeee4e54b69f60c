#pragma once

#include <string_view>

#include "gui/tovu/button.h"
#include "gui/tovu/display_ctrl.h"
#include "gui/tovu/image.h"
#include "gui/tovu/message_box.h"
#include "gui/tovu/static_box.h"
#include "vexo/config/config_context.h"
#include "vexo/meter_row.h"
#include "vexo/playlist_view.h"
#include "vexocore/settings/settings.h"

namespace vexo::app {

/// The program's one permanent screen: the meters, and below them the buttons, the station's
/// identity and the backup player's playlist. Its layout follows its own size, which it keeps in
/// the settings. UI thread only, but for the playlist's handlers.
class MainWindow final : public MainWindowHooks {
 public:
  static constexpr zunt::Size kLeastSize{530, 400};

  MainWindow(zunt::Theme& theme, core::SettingsClass& settings, AppCells& cells);

  zunt::Window& GetWindow() { return *window_; }
  MeterRow& Meters() { return meters_; }
  PlaylistView& Playlist() { return playlist_; }
  tovu::Button& ConfigButton() { return config_; }

  /// A centred box that goes away when it is answered.
  tovu::MessageBox& AddBox(zunt::Size size, std::string_view caption, std::string_view text,
                           bool question);
  void ShowLogging(bool on) { log_text_.SetText(on ? "logging on" : ""); }

  void ShowMessage(std::string_view title, std::string_view text) override;
  void ShowIdentity(const std::string& identity) override { identity_.SetText(identity); }
  void SetDisplayTopDown(bool top_down) override { meters_.SetDisplayTopDown(top_down); }
  void UpdatePlaylistView() override { playlist_.UpdateVisibility(); }
  bool PlaylistShown() const override { return playlist_report_.IsVisible(); }
  int64_t RestTime() const override { return playlist_.RestTime(); }
  void SetPlayerIsRunning(bool running) override { playlist_.SetPlayerIsRunning(running); }

  /// "resizewindow": takes the saved size again.
  void OnResizeWindow();
  /// "restorewindow": comes back from the task bar.
  void OnRestoreWindow() { window_->Restore(); }

  /// The button, or the window's own close request.
  zunt::Event<> OnShutdown;

 private:
  /// The measures that follow from the window's size.
  struct Layout {
    explicit Layout(zunt::Size window);

    zunt::Size size;
    zunt::Size meters;
    int box_height;
    int font_size;
    zunt::Size button;
    int line_height;
  };

  void Relayout();
  void PlaceLowerArea(bool first);

  core::SettingsClass& settings_;
  const zunt::WindowPtr window_;
  Layout layout_;
  zunt::FontPtr font_;
  MeterRow meters_;
  tovu::StaticBox& box_;
  tovu::Button& shutdown_;
  tovu::Image& logo_;
  tovu::DisplayCtrl& identity_;
  tovu::StaticText& log_text_;
  tovu::Button& config_;
  tovu::ReportCtrl& playlist_report_;
  PlaylistView playlist_;
  int identity_height_ = 0;
  int playlist_width_ = 340;  // A narrow window keeps the width of the last wide one.
};

}  // namespace vexo::app

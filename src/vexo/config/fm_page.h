#pragma once

#include "gui/tovu/check_box.h"
#include "gui/tovu/display_ctrl.h"
#include "gui/tovu/menu.h"
#include "gui/tovu/multiline_text_ctrl.h"
#include "gui/tovu/notebook_page.h"
#include "vexo/config/config_page.h"
#include "vexo/config/setting_controls.h"

namespace vexo::app::config {

/// The "fm" page: FM processing on or off, mono or the stereo multiplex, the baseband cutoff, the
/// composite peak control, the pre-emphasis, the pilot and the fm output level. Its lower half is
/// the RDS box, whose texts reach the settings and the engine together, on "send data".
class FmPage final : public ConfigPage {
 public:
  FmPage(ConfigFrame& frame, tovu::NotebookPage& page);

 private:
  /// Builds the RDS box from its top edge.
  void AddRdsBox(int top);
  /// Puts a control of the page into the fonts and colours of the window.
  template <typename T>
  T& Styled(T& control);

  void OnFmCheck(bool checked);
  void OnOutputSelection();
  void OnPtyChoice();
  void OnRdsSend();

  ConfigFrame& frame_;
  ProgramParts& program_;
  tovu::NotebookPage& page_;
  SettingControls controls_;

  // The RDS box, read by "send data".
  tovu::CheckBox* rds_active_ = nullptr;
  tovu::MultilineTextCtrl* ps_text_ = nullptr;
  tovu::MultilineTextCtrl* pi_code_ = nullptr;
  tovu::MultilineTextCtrl* alt_freq_ = nullptr;
  tovu::CheckBox* time_sync_ = nullptr;
  tovu::DisplayCtrl* pty_display_ = nullptr;
  tovu::MultilineTextCtrl* radio_text_ = nullptr;
  tovu::CheckBox* rbds_ = nullptr;

  zunt::WeakRef<tovu::Menu> pty_menu_;  // ptyMenu: the programme types, while open.
  zunt::Subscriptions subscriptions_;
};

}  // namespace vexo::app::config

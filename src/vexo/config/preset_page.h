#pragma once

#include <memory>

#include "gui/tovu/button.h"
#include "gui/tovu/choice_button.h"
#include "gui/tovu/display_ctrl.h"
#include "gui/tovu/file_search.h"
#include "gui/tovu/listitem_dialog.h"
#include "gui/tovu/menu.h"
#include "gui/tovu/multiline_text_ctrl.h"
#include "gui/tovu/notebook_page.h"
#include "gui/tovu/report_ctrl.h"
#include "gui/tovu/static_text.h"
#include "vexo/config/config_page.h"
#include "vexo/config/setting_controls.h"
#include "vexo/editing/preset_editing.h"

namespace vexo::app::config {

/// The "preset" page: choosing the default preset, which also loads it while the planner is off;
/// saving, importing, exporting, removing and resetting presets; the station's identity; and the
/// preset planner, a preset for every hour of the week.
///
/// Every action concerns the preset that SETTINGS holds, which the display "current preset" shows,
/// also after the planner's clock has switched it while the window is open.
class PresetPage final : public ConfigPage {
 public:
  PresetPage(ConfigFrame& frame, tovu::NotebookPage& page);

  /// The current preset may have changed.
  void ShowSettings() override;

 private:
  void BuildPresetBox(tovu::NotebookPage& page);
  void BuildIdentityBox(tovu::NotebookPage& page);
  void BuildPlannerBox(tovu::NotebookPage& page);
  tovu::Button& AddButton(tovu::NotebookPage& page, zunt::Point at, std::string text);

  // The preset box.
  void PresetSelect();
  void OnPresetChoice();
  void OnPsSaveBtn();
  void OnPsImportBtn();
  void OnPsImportResult(const tovu::FileSearch& dialog);
  /// The menu of the preset files beside a button, for export or removal.
  void OpenFileMenu(const tovu::Button& beside, void (PresetPage::*chosen)(const std::string&));
  void OnPsExportChoice(const std::string& name);
  void OnPsRemoveChoice(const std::string& name);
  void OnPsResetBtn();
  /// SETTINGS holds another preset's values: show them and send them as one command.
  void TakePreset();

  void OnIdSaveBtn();

  // The planner.
  /// The planner's lists and minute take input only while it is on.
  void ShowPlannerEnabled();
  /// Fills the hour list with a day's 24 hours, none selected.
  void ShowDay(int day);
  void OnWeekReportLeft();
  void OnPresetListRight(const zunt::MouseEvent& event);
  void OnPlannerMenu(int day, int hour);
  void OnPresetDialog(int day, int hour);
  /// The clock has come to another day or hour.
  void SelectTime(int day, int hour);

  /// Says why an action failed, if it did.
  template <typename T>
  bool Succeeded(const Result<T>& outcome);

  ConfigFrame& frame_;
  ProgramParts& program_;
  const LayoutUnits& units_;
  editing::PresetEditing presets_;
  SettingControls controls_;  ///< The planner's switch and minute; the captions.

  tovu::DisplayCtrl* defaultPreset_ = nullptr;
  tovu::MultilineTextCtrl* psTextCtrl_ = nullptr;
  tovu::Button* psExportBtn_ = nullptr;
  tovu::Button* psRemoveBtn_ = nullptr;
  tovu::MultilineTextCtrl* idTextCtrl_ = nullptr;
  tovu::ReportCtrl* weekReport_ = nullptr;
  int chosenDay_ = -1;  ///< The day list's selection, as a left click or the clock left it.
  tovu::ReportCtrl* presetList_ = nullptr;
  tovu::ChoiceButton* sceduleSwitch_ = nullptr;
  tovu::StaticText* wsText1_ = nullptr;
  tovu::StaticText* wsText2_ = nullptr;
  tovu::DisplayCtrl* curPreset_ = nullptr;

  // The pop-ups; each lives in the window, and at most one of a kind is open.
  zunt::WeakRef<tovu::Menu> psMenu_;  ///< The preset, export or remove menu.
  zunt::WeakRef<tovu::Menu> scedMenu_;
  zunt::WeakRef<tovu::ListitemDialog> listEnter_;

  /// What the planner's clock may show here while the window is open.
  std::shared_ptr<PresetClockHooks> clock_hooks_;
  zunt::Subscriptions subscriptions_;
};

}  // namespace vexo::app::config

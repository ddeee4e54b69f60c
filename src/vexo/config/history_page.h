#pragma once

#include <optional>

#include "gui/tovu/button.h"
#include "gui/tovu/date_picker.h"
#include "gui/tovu/display_ctrl.h"
#include "gui/tovu/report_ctrl.h"
#include "gui/tovu/text_ctrl.h"
#include "vexo/config/config_page.h"

namespace vexo::app::config {

/// What the backup player played on a chosen day between two whole hours, newest first. It only
/// reads the history; "delete" clears the list on the screen.
class HistoryPage final : public ConfigPage {
 public:
  HistoryPage(ConfigFrame& frame, tovu::NotebookPage& page);
  ~HistoryPage() override;

 private:
  void OnDateBtn();
  void OnShowBtn();
  void OnDeleteBtn() { historyReport_.DeleteAllItems(); }

  ConfigFrame& frame_;
  tovu::DisplayCtrl& dateDisplay_;
  tovu::Button& dateBtn_;
  tovu::TextCtrl& fromHour_;
  tovu::TextCtrl& toHour_;
  tovu::Button& showBtn_;
  tovu::Button& deleteBtn_;
  tovu::ReportCtrl& historyReport_;

  std::optional<LocalTime> historyDate_;  ///< Midnight of the chosen day; none until one is.
  zunt::WeakRef<tovu::DatePicker> datePicker_;
};

}  // namespace vexo::app::config

#pragma once

#include "gui/tovu/button.h"
#include "gui/tovu/display_ctrl.h"
#include "vexo/config/config_page.h"

namespace vexo::app::config {

/// The error log, to read and to delete.
class LogPage final : public ConfigPage {
 public:
  LogPage(ConfigFrame& frame, tovu::NotebookPage& page);

  /// Reads the log again, for whatever was written since.
  void Refresh() override;

 private:
  void OnDeleteLogBtn();

  ConfigFrame& frame_;
  tovu::DisplayCtrl& logDisplay_;
  tovu::Button& delBtn_;
};

}  // namespace vexo::app::config

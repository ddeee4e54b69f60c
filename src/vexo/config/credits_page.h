#pragma once

#include "gui/tovu/display_ctrl.h"
#include "vexo/config/config_page.h"

namespace vexo::app::config {

/// The program's credits, in a larger font.
class CreditsPage final : public ConfigPage {
 public:
  CreditsPage(ConfigFrame& frame, tovu::NotebookPage& page);

  /// int(14 x scale): cut toward zero, where the setup font's size is rounded.
  static int FontSize(double scale);

 private:
  tovu::DisplayCtrl& creditstext_;
};

}  // namespace vexo::app::config

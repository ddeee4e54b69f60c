#pragma once

#include "gui/tovu/notebook_page.h"
#include "vexo/config/config_page.h"
#include "vexo/config/setting_controls.h"

namespace vexo::app::config {

/// The "am" page: AM processing on or off, mono, the 75 μs pre-emphasis, the frequency range of
/// the low-pass, the peak control with its drive, the composite clamp and the am output level.
class AmPage final : public ConfigPage {
 public:
  AmPage(ConfigFrame& frame, tovu::NotebookPage& page);

  /// The drive is the one value of the page that a preset carries.
  void ShowSettings() override;

 private:
  void OnAmActive(bool checked);

  ConfigFrame& frame_;
  ProgramParts& program_;
  SettingControls controls_;
  zunt::Control* am_clipping_ = nullptr;
};

}  // namespace vexo::app::config

#pragma once

#include "vexo/config/config_page.h"
#include "vexo/config/setting_controls.h"

namespace vexo::app::config {

/// The "leveler" page: the slow gain control in front of the band compressors, with its gate,
/// the noise mute, the symmetry limit, each band's release and the locks between neighbouring
/// bands; and the switch that bypasses the whole chain.
class LevelerPage final : public ConfigPage {
 public:
  LevelerPage(ConfigFrame& frame, tovu::NotebookPage& page);

  void ShowSettings() override;
  void ShowEngineStates() override;

 private:
  /// The noise mute's threshold and range count only while it is on.
  void EnableMuteControls();

  ProgramParts& program_;
  SettingControls controls_;
  tovu::CheckBox* processing_check_ = nullptr;
  zunt::Control* mute_threshold_ = nullptr;
  zunt::Control* mute_range_ = nullptr;
};

}  // namespace vexo::app::config

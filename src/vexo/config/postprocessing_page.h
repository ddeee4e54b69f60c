#pragma once

#include "vexo/config/config_page.h"
#include "vexo/config/setting_controls.h"

namespace vexo::app::config {

/// The "post-processing" page: the stages behind the band compressors. The two-band output
/// limiter with its crossover, mix and bass clipper, the phase rotation, the line output's peak
/// control, and the bypass and line output levels.
class PostprocessingPage final : public ConfigPage {
 public:
  PostprocessingPage(ConfigFrame& frame, tovu::NotebookPage& page);

  void ShowSettings() override;

 private:
  /// Speed and level count only while the rotation is on.
  void EnableRotationControls();
  /// The drive counts only while the peak control is on.
  void EnableLineDrive();

  ConfigFrame& frame_;
  ProgramParts& program_;
  SettingControls controls_;
  zunt::Control* rotation_speed_ = nullptr;
  zunt::Control* rotation_level_ = nullptr;
  zunt::Control* line_drive_ = nullptr;
};

}  // namespace vexo::app::config

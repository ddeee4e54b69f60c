#pragma once

#include "vexo/config/config_page.h"
#include "vexo/config/setting_controls.h"

namespace vexo::app::config {

/// The "compressor" page: for each of the five bands its limiter's density, attack, release and
/// hold, the compressor's ratio, the band's output level and its soft clipper.
class CompressorPage final : public ConfigPage {
 public:
  CompressorPage(ConfigFrame& frame, tovu::NotebookPage& page);

  void ShowSettings() override;

 private:
  SettingControls controls_;
};

}  // namespace vexo::app::config

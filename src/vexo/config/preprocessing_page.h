#pragma once

#include "gui/tovu/vu_meter.h"
#include "vexo/config/config_page.h"
#include "vexo/config/setting_controls.h"

namespace vexo::app::config {

/// The "preprocessing" page: the stages at the front of the chain. The stereo widener
/// ("stereo+"), the sub-bass enhancer ("low+") with the input's high-pass filter, and the presence
/// stage ("treble") with a meter of its clipper.
class PreprocessingPage final : public ConfigPage {
 public:
  PreprocessingPage(ConfigFrame& frame, tovu::NotebookPage& page);

  void ShowSettings() override;
  /// On the meter of the presence clipper's gain reduction, which reaches 10 dB.
  void ShowClipLevel(int64_t level) override;

 private:
  SettingControls controls_;
  tovu::VuMeter* clip_meter_ = nullptr;
};

}  // namespace vexo::app::config

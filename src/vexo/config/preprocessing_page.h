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

  /// The presence clipper's gain reduction, in half-decibel steps up to 10 dB. The window's clip
  /// ticker feeds it while the page is on screen.
  tovu::VuMeter& ClipMeter() { return *clip_meter_; }

 private:
  SettingControls controls_;
  tovu::VuMeter* clip_meter_ = nullptr;
};

}  // namespace vexo::app::config

#pragma once

#include "gui/tovu/choice_selector.h"
#include "gui/tovu/radio_box.h"
#include "vexo/config/config_page.h"
#include "vexo/config/setting_controls.h"

namespace vexo::app::config {

/// Switches the engine's test tone and sets its channels, frequency and level. Only the level is a
/// setting; the mode outlives the window in `testSelection`, and the tone goes on after it closes.
class TestSignalPage final : public ConfigPage {
 public:
  TestSignalPage(ConfigFrame& frame, tovu::NotebookPage& page);

  /// Shows the mode the engine plays, which an engine restart switches off.
  void ShowEngineStates() override;

 private:
  /// Sends a value that no setting holds; `field` is where the command record carries it.
  void SendTestValue(std::string_view key, int64_t core::SndSignal::*field, int64_t value);

  ProgramParts& program_;
  SettingControls controls_;
  tovu::RadioBox* testMode_ = nullptr;
  tovu::RadioBox* lrSel_ = nullptr;
  tovu::ChoiceSelector* testFreq_ = nullptr;
};

}  // namespace vexo::app::config

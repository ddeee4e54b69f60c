#pragma once

#include "gui/tovu/notebook_page.h"
#include "gui/tovu/plot_ctrl.h"
#include "vexo/config/config_page.h"
#include "vexo/config/setting_controls.h"

namespace vexo::app::config {

/// The "equalizer" page: five peaking sections and two shelves, their summed response as a plot,
/// and whether the equalizer comes before or after the rest of the processing.
class EqualizerPage final : public ConfigPage {
 public:
  EqualizerPage(ConfigFrame& frame, tovu::NotebookPage& page);

  /// Every value of the page is a preset's.
  void ShowSettings() override;
  /// Draws the response of SETTINGS anew.
  void DrawPlot() override;

 private:
  void AddScaleLabels(tovu::NotebookPage& page);

  ProgramParts& program_;
  const LayoutUnits& units_;
  zunt::FontPtr font_;
  SettingControls controls_;
  tovu::PlotCtrl* plot_ = nullptr;
};

}  // namespace vexo::app::config

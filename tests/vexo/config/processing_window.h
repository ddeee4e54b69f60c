#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gui/tovu/choice_selector.h"
#include "gui/tovu/notebook.h"
#include "gui/tovu/notebook_page.h"
#include "support/gui/gui_rig.h"
#include "vexo/config/compressor_page.h"
#include "vexo/config/config_context.h"
#include "vexo/config/encoder_controls.h"
#include "vexo/config/leveler_page.h"
#include "vexo/config/postprocessing_page.h"
#include "vexo/config/preprocessing_page.h"

namespace vexo::test {

/// The processing notebook of a configuration window, under the main notebook's bar, with the
/// four processing pages on it. It stands in for the window's frame: it offers the pages what
/// they ask of it, and of the encoder rule only the rows that concern them. Make it on the UI
/// thread.
class ProcessingWindow final : public app::config::ConfigFrame {
 public:
  enum PageIndex { kPreprocessing, kLeveler, kCompressor, kPostprocessing, kPages };

  explicit ProcessingWindow(app::ProgramParts& program, double scale = 1);

  app::ProgramParts& Program() override { return program_; }
  const app::config::LayoutUnits& Units() const override { return units_; }
  zunt::Window& GetWindow() override { return *window_; }
  const zunt::FontPtr& SetupFont() const override { return font_; }
  const zunt::CursorPtr& ArrowCursor() const override { return cursor_; }
  const zunt::CursorPtr& DragCursor() const override { return cursor_; }
  bool Post(zunt::Task task) override { return program_.driver.Post(std::move(task)); }
  void ShowMessage2(std::string_view title, std::string_view text) override {
    messages.push_back(std::string(title) + "\n" + std::string(text));
  }
  void ApplySettingsToControls() override;
  app::config::EncoderControls& Encoder() override { return encoder_; }
  void UpdateEncoderControls() override;
  void DrawPlot() override {}

  /// Brings a page on screen.
  void Show(PageIndex index);
  /// The controls of a page, in the order they were made.
  std::vector<zunt::Control*> Controls(PageIndex index) const;
  /// Where the pages' own coordinates begin in the window.
  zunt::Point PageOrigin() const { return {0, 2 * units_.tabHeight}; }

  app::config::PreprocessingPage& Preprocessing() { return *preprocessing_; }

  std::vector<std::string> messages;
  int encoder_updates = 0;

 private:
  app::ProgramParts& program_;
  app::config::LayoutUnits units_;
  zunt::WindowPtr window_;
  zunt::FontPtr font_;
  zunt::CursorPtr cursor_;
  app::config::EncoderControls encoder_;
  std::vector<std::unique_ptr<tovu::NotebookPage>> notebook_pages_;
  tovu::Notebook2* processing_book_ = nullptr;
  std::unique_ptr<app::config::PreprocessingPage> preprocessing_;
  std::unique_ptr<app::config::LevelerPage> leveler_;
  std::unique_ptr<app::config::CompressorPage> compressor_;
  std::unique_ptr<app::config::PostprocessingPage> postprocessing_;
};

/// Whether a user can move it: a check box, a radio box or a stepper.
bool IsSetting(const zunt::Control& control);

/// The setting under a caption among `controls`: the nearest below it that spans its middle.
/// `nth` skips that many captions of the same text.
zunt::Control& ControlUnder(const std::vector<zunt::Control*>& controls, std::string_view caption,
                            int nth = 0);

/// Steps a selector onto a value, so that its handler runs with that value last.
void StepOnto(GuiUser& user, tovu::ChoiceSelector& selector, double value);

}  // namespace vexo::test

#pragma once

#include <string>
#include <vector>

#include "gui/tovu/notebook_page.h"
#include "vexo/config/config_page.h"
#include "vexo/config/encoder_controls.h"

namespace vexo::test {

/// The configuration window as its pages see it, around a window that the test made, with the
/// setup font. It records the boxes that it is asked to show and counts the calls that concern the
/// whole window. The pages in `pages` have their settings shown and their plot redrawn as the
/// window does it; with `encoder_rule` set, `UpdateEncoderControls` applies the window's rule to
/// `encoder`.
class RecordingFrame final : public app::config::ConfigFrame {
 public:
  RecordingFrame(app::ProgramParts& program, zunt::Window& window, double scale = 1);

  app::ProgramParts& Program() override { return program_; }
  const app::config::LayoutUnits& Units() const override { return units_; }
  zunt::Window& GetWindow() override { return window_; }
  const zunt::FontPtr& SetupFont() const override { return font_; }
  const zunt::CursorPtr& ArrowCursor() const override { return cursor_; }
  const zunt::CursorPtr& DragCursor() const override { return cursor_; }
  bool Post(zunt::Task task) override;

  void ShowMessage2(std::string_view title, std::string_view text) override;
  void ApplySettingsToControls() override;
  app::config::EncoderControls& Encoder() override { return encoder; }
  void UpdateEncoderControls() override;
  void DrawPlot() override;

  std::vector<std::string> boxes;  ///< "title\ntext" of each box shown.
  int shown_settings = 0;
  int encoder_updates = 0;
  std::vector<app::config::ConfigPage*> pages;
  bool encoder_rule = false;
  app::config::EncoderControls encoder;

 private:
  app::ProgramParts& program_;
  zunt::Window& window_;
  const app::config::LayoutUnits units_;
  zunt::FontPtr font_;
  zunt::CursorPtr cursor_;
};

/// The controls of a kind on a page, in the order they were made.
template <typename T>
std::vector<T*> ControlsOf(const tovu::NotebookPage& page) {
  std::vector<T*> found;
  for (const zunt::WeakRef<zunt::Control>& control : page.Controls()) {
    if (auto* typed = dynamic_cast<T*>(control.Get())) found.push_back(typed);
  }
  return found;
}

}  // namespace vexo::test

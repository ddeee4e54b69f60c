#pragma once

#include <string>
#include <vector>

#include "gui/tovu/notebook_page.h"
#include "gui/zunt/themes/theme.h"
#include "vexo/config/config_page.h"
#include "vexo/config/encoder_controls.h"

namespace vexo::test {

/// The window around a single page, with the setup font. It records what the page asks of the
/// window as a whole.
class OnePageFrame final : public app::config::ConfigFrame {
 public:
  OnePageFrame(app::ProgramParts& program, zunt::Window& window, zunt::Theme& theme,
               double scale = 1)
      : program_(program),
        window_(window),
        units_(scale),
        font_(theme.GetFont(zunt::BuiltinFont::DefaultFont, units_.fontHeight)) {}

  app::ProgramParts& Program() override { return program_; }
  const app::config::LayoutUnits& Units() const override { return units_; }
  zunt::Window& GetWindow() override { return window_; }
  const zunt::FontPtr& SetupFont() const override { return font_; }
  const zunt::CursorPtr& ArrowCursor() const override { return cursor_; }
  const zunt::CursorPtr& DragCursor() const override { return cursor_; }
  bool Post(zunt::Task task) override { return program_.driver.Post(std::move(task)); }

  void ShowMessage2(std::string_view title, std::string_view text) override {
    boxes.push_back(std::string(title) + "\n" + std::string(text));
  }
  void ApplySettingsToControls() override { ++shown_settings; }
  app::config::EncoderControls& Encoder() override { return encoder; }
  void UpdateEncoderControls() override { ++encoder_updates; }
  void DrawPlot() override {}

  std::vector<std::string> boxes;  ///< "title\ntext"
  int shown_settings = 0;
  int encoder_updates = 0;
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

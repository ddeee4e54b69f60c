#include "support/config/recording_frame.h"

namespace vexo::test {

RecordingFrame::RecordingFrame(app::ProgramParts& program, zunt::Window& window, double scale)
    : program_(program),
      window_(window),
      units_(scale),
      font_(program.theme.GetFont(zunt::BuiltinFont::DefaultFont, units_.fontHeight)) {}

bool RecordingFrame::Post(zunt::Task task) { return program_.driver.Post(std::move(task)); }

void RecordingFrame::ShowMessage2(std::string_view title, std::string_view text) {
  boxes.push_back(std::string(title) + "\n" + std::string(text));
}

void RecordingFrame::ApplySettingsToControls() {
  ++shown_settings;
  for (app::config::ConfigPage* page : pages) page->ShowSettings();
  if (!pages.empty()) DrawPlot();
}

void RecordingFrame::UpdateEncoderControls() {
  ++encoder_updates;
  if (encoder_rule) app::config::UpdateEncoderControls(encoder, program_.settings);
}

void RecordingFrame::DrawPlot() {
  for (app::config::ConfigPage* page : pages) page->DrawPlot();
}

}  // namespace vexo::test

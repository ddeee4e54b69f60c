#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "gui/tovu/notebook.h"
#include "support/config/program_rig.h"
#include "vexo/config/am_page.h"
#include "vexo/config/encoder_controls.h"
#include "vexo/config/equalizer_page.h"
#include "vexo/config/fm_page.h"

namespace vexo::test {

/// The fm, am and equalizer pages in a window of the configuration window's size, under a tab
/// bar as the window has them: "processing" first, with stand-ins for the two controls of the
/// processing pages that follow the encoder mode, then "fm", "am" and "equalizer".
class OutputPagesRig : public ProgramRig, public app::config::ConfigFrame {
 public:
  explicit OutputPagesRig(double scale = 1) : units(scale) {
    window->SetWindowSize({units.width, units.height});
    theme.SetDefaultFont(font);
  }

  /// Builds the pages from the settings as they are now, and shows `tab`.
  void Open(int tab = 1) {
    notebook = &window->Add<tovu::Notebook2>(
        zunt::Point{0, 0}, zunt::Size{units.width, units.tabHeight}, units.tabHeight);
    notebook->SetFont(font);
    tovu::NotebookPage processing(*window);
    encoder.highPassCheck = &processing.Add<tovu::CheckBox>(zunt::Point{20, 20}, "highpass filter");
    encoder.linePeakCheck = &processing.Add<tovu::CheckBox>(zunt::Point{20, 60}, "active");
    fm = std::make_unique<app::config::FmPage>(*this, fm_page);
    am = std::make_unique<app::config::AmPage>(*this, am_page);
    equalizer = std::make_unique<app::config::EqualizerPage>(*this, equalizer_page);
    notebook->AddPage("processing", processing);
    notebook->AddPage("fm", fm_page);
    notebook->AddPage("am", am_page);
    notebook->AddPage("equalizer", equalizer_page);
    notebook->SelectPage(tab);
  }

  app::ProgramParts& Program() override { return parts; }
  const app::config::LayoutUnits& Units() const override { return units; }
  zunt::Window& GetWindow() override { return *window; }
  const zunt::FontPtr& SetupFont() const override { return font; }
  const zunt::CursorPtr& ArrowCursor() const override { return cursor; }
  const zunt::CursorPtr& DragCursor() const override { return cursor; }
  bool Post(zunt::Task task) override { return driver.Post(std::move(task)); }
  void ShowMessage2(std::string_view title, std::string_view text) override {
    messages.push_back(std::string(title) + "\n" + std::string(text));
  }
  void ApplySettingsToControls() override {
    fm->ShowSettings();
    am->ShowSettings();
    equalizer->ShowSettings();
  }
  app::config::EncoderControls& Encoder() override { return encoder; }
  void UpdateEncoderControls() override { app::config::UpdateEncoderControls(encoder, settings); }
  void DrawPlot() override { equalizer->DrawPlot(); }

  app::config::LayoutUnits units;
  zunt::FontPtr font = theme.GetFont(zunt::BuiltinFont::DefaultFont, units.space10);
  app::config::EncoderControls encoder;
  zunt::CursorPtr cursor;
  std::vector<std::string> messages;

  tovu::Notebook2* notebook = nullptr;
  tovu::NotebookPage fm_page{*window}, am_page{*window}, equalizer_page{*window};
  std::unique_ptr<app::config::FmPage> fm;
  std::unique_ptr<app::config::AmPage> am;
  std::unique_ptr<app::config::EqualizerPage> equalizer;
};

/// The pages and a user at their window.
class OutputPagesTest : public testing::Test, public OutputPagesRig, public GuiUser {
 protected:
  OutputPagesTest() : GuiUser(driver) {}

  /// The control of a page of type T that lies under a point of the window.
  template <typename T>
  T& ControlAt(const tovu::NotebookPage& page, zunt::Point point) {
    for (const auto& held : page.Controls()) {
      T* control = dynamic_cast<T*>(held.Get());
      if (control &&
          zunt::CombineToRect(control->WindowPoint(), control->GetSize()).Contains(point)) {
        return *control;
      }
    }
    ADD_FAILURE() << "nothing of that kind at " << testing::PrintToString(point);
    throw std::runtime_error("no control");
  }
};

}  // namespace vexo::test

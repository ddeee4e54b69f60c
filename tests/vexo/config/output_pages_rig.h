#pragma once

#include <gmock/gmock.h>

#include <memory>

#include "gui/tovu/notebook.h"
#include "support/config/program_rig.h"
#include "support/config/recording_frame.h"
#include "vexo/config/am_page.h"
#include "vexo/config/encoder_controls.h"
#include "vexo/config/equalizer_page.h"
#include "vexo/config/fm_page.h"

namespace vexo::test {

/// The fm, am and equalizer pages in a window of the configuration window's size, under a tab
/// bar as the window has them: "processing" first, with stand-ins for the two controls of the
/// processing pages that follow the encoder mode, then "fm", "am" and "equalizer". The frame
/// applies the window's encoder rule.
class OutputPagesRig : public ProgramRig {
 public:
  explicit OutputPagesRig(double scale = 1) : units(scale), frame(parts, *window, scale) {
    window->SetWindowSize({units.width, units.height});
    theme.SetDefaultFont(frame.SetupFont());
    frame.encoder_rule = true;
  }

  /// Builds the pages from the settings as they are now, and shows `tab`.
  void Open(int tab = 1) {
    notebook = &window->Add<tovu::Notebook2>(
        zunt::Point{0, 0}, zunt::Size{units.width, units.tabHeight}, units.tabHeight);
    notebook->SetFont(frame.SetupFont());
    tovu::NotebookPage processing(*window);
    encoder.highPassCheck = &processing.Add<tovu::CheckBox>(zunt::Point{20, 20}, "highpass filter");
    encoder.linePeakCheck = &processing.Add<tovu::CheckBox>(zunt::Point{20, 60}, "active");
    fm = std::make_unique<app::config::FmPage>(frame, fm_page);
    am = std::make_unique<app::config::AmPage>(frame, am_page);
    equalizer = std::make_unique<app::config::EqualizerPage>(frame, equalizer_page);
    frame.pages = {fm.get(), am.get(), equalizer.get()};
    notebook->AddPage("processing", processing);
    notebook->AddPage("fm", fm_page);
    notebook->AddPage("am", am_page);
    notebook->AddPage("equalizer", equalizer_page);
    notebook->SelectPage(tab);
  }

  app::config::LayoutUnits units;
  RecordingFrame frame;
  app::config::EncoderControls& encoder = frame.encoder;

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

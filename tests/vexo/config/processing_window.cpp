#include "processing_window.h"

#include <gmock/gmock.h>

#include <array>
#include <string>

#include "gui/tovu/check_box.h"
#include "gui/tovu/radio_box.h"
#include "gui/tovu/static_text.h"

namespace vexo::test {

using namespace app::config;

namespace {

zunt::WindowPtr ConfigSizedWindow(app::ProgramParts& program, double scale) {
  const LayoutUnits units(scale);
  return program.theme.CreateWindow(units.width, units.height, "Vexo Config");
}

}  // namespace

ProcessingWindow::ProcessingWindow(app::ProgramParts& program, double scale)
    : window_(ConfigSizedWindow(program, scale)), frame(program, *window_, scale) {
  program.scale = scale;
  // As the window does: every control takes the setup font.
  program.theme.SetDefaultFont(frame.SetupFont());
  frame.encoder_rule = true;
  for (int index = 0; index < kPages; ++index) {
    notebook_pages_.push_back(std::make_unique<tovu::NotebookPage>(*window_));
  }
  preprocessing_ = std::make_unique<PreprocessingPage>(frame, *notebook_pages_[kPreprocessing]);
  leveler_ = std::make_unique<LevelerPage>(frame, *notebook_pages_[kLeveler]);
  compressor_ = std::make_unique<CompressorPage>(frame, *notebook_pages_[kCompressor]);
  postprocessing_ = std::make_unique<PostprocessingPage>(frame, *notebook_pages_[kPostprocessing]);
  frame.pages = {preprocessing_.get(), leveler_.get(), compressor_.get(), postprocessing_.get()};

  const LayoutUnits& units = frame.Units();
  const zunt::Size bar{units.width, units.tabHeight};
  auto& main_book = window_->Add<tovu::Notebook2>(zunt::Point{}, bar, units.tabHeight);
  processing_book_ = &window_->Add<tovu::Notebook2>(zunt::Point{}, bar, units.tabHeight);
  main_book.AddNotebook("processing", *processing_book_);
  const std::array<std::string, kPages> names = {"preprocessing", "leveler", "compressor",
                                                 "post-processing"};
  for (int index = 0; index < kPages; ++index) {
    processing_book_->AddPage(names[index], *notebook_pages_[index]);
  }
  frame.UpdateEncoderControls();
}

void ProcessingWindow::Show(PageIndex index) { processing_book_->SelectPage(index); }

std::vector<zunt::Control*> ProcessingWindow::Controls(PageIndex index) const {
  std::vector<zunt::Control*> controls;
  for (const zunt::WeakRef<zunt::Control>& control : notebook_pages_[index]->Controls()) {
    controls.push_back(control.Get());
  }
  return controls;
}

const std::vector<ScaledChoice>& ScaledChoices() {
  using P = ProcessingWindow;
  using core::PresetValues;
  using core::SettingsClass;
  constexpr std::string_view kPreset = "Settings/web.set", kSettings = "Settings/vexo.ini";
  static const std::vector<ScaledChoice> choices = {
      {P::kLeveler, "symmetry maximum value (dB)", 0, 2.5, Field(&PresetValues::BalanceMax), 25,
       "balancemax", kPreset},
      {P::kLeveler, "band 3", 0, 1.5, Field(&PresetValues::BandLevRelease, 2), 150,
       "band3levrelease", kPreset},
      {P::kCompressor, "release (s)", 0, 0.125, Field(&PresetValues::BandLimRelease, 0), 125,
       "band1limrelease", kPreset},
      {P::kCompressor, "attack (ms)", 1, 0.025, Field(&PresetValues::BandLimAttack, 1), 3,
       "band2limattack", kPreset},
      {P::kPostprocessing, "attack upper(ms)", 0, 0.025, Field(&PresetValues::EndlimAttack), 3,
       "endlimattack", kPreset},
      {P::kPostprocessing, "speed(s)", 0, 2.5, Field(&PresetValues::RotationSpeed), 25,
       "rotationspeed", kPreset},
      {P::kPostprocessing, "line out(dB)", 0, -4.0, Field(&SettingsClass::MainVol), -40, "mainvol",
       kSettings},
      {P::kPostprocessing, "bypass(dB)", 0, -15.0, Field(&SettingsClass::BypassVol), -150,
       "bypassvol", kSettings},
      {P::kPostprocessing, "drive(dB)", 0, -0.1, Field(&PresetValues::LineClip), -1, "lineclip",
       kPreset},
      {P::kPostprocessing, "release upper(s)", 0, 10, Field(&PresetValues::EndlimRelease), 10000,
       "endlimrelease", kPreset},
  };
  return choices;
}

bool IsSetting(const zunt::Control& control) {
  return dynamic_cast<const tovu::CheckBox*>(&control) ||
         dynamic_cast<const tovu::RadioBox*>(&control) ||
         dynamic_cast<const tovu::Stepper*>(&control);
}

zunt::Control& ControlUnder(const std::vector<zunt::Control*>& controls, std::string_view caption,
                            int nth) {
  for (zunt::Control* control : controls) {
    auto* text = dynamic_cast<tovu::StaticText*>(control);
    if (!text || text->Text() != caption || nth-- > 0) continue;
    const zunt::Point middle = text->Bounds().Mid();
    zunt::Control* nearest = nullptr;
    for (zunt::Control* other : controls) {
      const zunt::Rect bounds = other->Bounds();
      if (IsSetting(*other) && bounds.ContainsX(middle.X) && bounds.Min.Y > middle.Y &&
          (!nearest || bounds.Min.Y < nearest->Position().Y)) {
        nearest = other;
      }
    }
    if (nearest) return *nearest;
  }
  ADD_FAILURE() << "no control under \"" << caption << "\"";
  return *controls.front();
}

void StepOnto(GuiUser& user, tovu::ChoiceSelector& selector, double value) {
  selector.SetFloatSelection(value);
  const zunt::Point minus = user.Minus(selector);
  const zunt::Point plus = user.Plus(selector);
  for (zunt::Point point :
       selector.GetSelection() == 0 ? std::array{plus, minus} : std::array{minus, plus}) {
    user.Click(point);
    user.Wait(600);
  }
  EXPECT_DOUBLE_EQ(selector.SelectionFloat(), value);
}

}  // namespace vexo::test

#include "vexo/config/preprocessing_page.h"

#include <algorithm>
#include <climits>

#include "vexo/choice_lists.h"
#include "vexo/config/encoder_controls.h"
#include "vexo/config/group_box.h"

namespace vexo::app::config {
namespace {

using namespace zunt;
using S = core::SettingsClass;

// The boxes, left to right.
enum Box { kStereo, kLow, kTreble, kBoxes };

SettingRow Check(std::string_view caption, SettingField field, std::string_view key) {
  return {.kind = RowKind::kCheck, .caption = caption, .field = std::move(field), .key = key};
}

SettingRow Percent(std::string_view caption, SettingField field, std::string_view key,
                   double placeholder) {
  return {.kind = RowKind::kSteps,
          .caption = caption,
          .field = std::move(field),
          .first = 0,
          .last = 100,
          .step = 5,
          .key = key,
          .gate = Gate::kAll,
          .placeholder = placeholder};
}

}  // namespace

PreprocessingPage::PreprocessingPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : controls_(frame.Program(), frame.Units(), frame.SetupFont(), page) {
  const LayoutUnits& u = frame.Units();
  const FontPtr& font = frame.SetupFont();

  const int first_left = (u.width - 10 * u.space10 - 3 * u.boxStep) / 2;
  const auto left = [&](Box box) {
    return first_left + box * (u.boxStep + 5 * u.space10 + u.space6);
  };
  const auto at = [&](Box box, int row) {
    return Point{left(box) + u.space6, 2 * u.space10 + 7 * u.space5 + row * u.ctrlStep};
  };

  const int box_width = u.boxStep + u.space5;
  const int stepper_box_height = 5 * u.space5 + 4 * u.ctrlStep;
  AddGroupBox(page, font, {left(kStereo), 2 * u.space10}, {box_width, stepper_box_height},
              "stereo+ settings");
  AddGroupBox(page, font, {left(kLow), 2 * u.space10}, {box_width, stepper_box_height},
              "low+ settings");
  AddGroupBox(page, font, {left(kTreble), 2 * u.space10}, {box_width, 5 * (u.space5 + u.ctrlStep)},
              "treble settings");

  controls_.Add(Check("active", &S::BoostActive, "boostactive"), at(kStereo, 0));
  controls_.Add(Percent("sensitivity (%)", &S::Boost, "boost", 50), at(kStereo, 1));
  controls_.Add(Percent("minimum (%)", &S::BoostMin, "boostmin", 30), at(kStereo, 2));
  controls_.Add(Percent("maximum (%)", &S::BoostMax, "boostmax", 50), at(kStereo, 3));

  // The encoder mode decides whether the high-pass may be changed.
  frame.Encoder().highPassCheck = &static_cast<tovu::CheckBox&>(
      controls_.Add(Check("highpass filter", &S::HighPass, "highpass"), at(kLow, 0)));
  controls_.Add(Check("low+ active", &S::LowActive, "lowactive"),
                at(kLow, 0) + Point{21 * u.space5, 0});
  // The engine calls the sensitivity a threshold.
  controls_.Add(Percent("sensitivity (%)", &S::LowBoost, "lowthreshold", 50), at(kLow, 1));
  controls_.Add(Percent("minimum (%)", &S::LowMin, "lowmin", 10), at(kLow, 2));
  controls_.Add(Percent("maximum (%)", &S::LowMax, "lowmax", 50), at(kLow, 3));

  controls_.Add(Check("active", &S::VsoundOn, "vsoundon"), at(kTreble, 0));
  controls_.Add({.kind = RowKind::kSteps,
                 .caption = "frequency (Hz)",
                 .field = &S::VsoundFreq,
                 .first = 2000,
                 .last = 10000,
                 .step = 100,
                 .key = "vsoundfreq"},
                at(kTreble, 1));
  controls_.Add({.kind = RowKind::kFloatList,
                 .caption = "effect (dB)",
                 .field = &S::VsoundGain,
                 .list = &choices::treblelevels,
                 .key = "vsoundgain"},
                at(kTreble, 2));
  controls_.Add({.kind = RowKind::kFloatList,
                 .caption = "clip (dB)",
                 .field = &S::VsoundClip,
                 .list = &choices::vcliplevels,
                 .key = "vsoundclip"},
                at(kTreble, 3));

  const Point meter_at = at(kTreble, 4);
  const int meter_width = u.ctrlWidth - u.space3;
  clip_meter_ =
      &page.Add<tovu::VuMeter>(meter_at, Size{meter_width, u.ctrlHeight}, HorizontalAlign);
  clip_meter_->SetGrid();
  clip_meter_->SetDuoColor();
  clip_meter_->SetLowColor({0.7f, 0.4f, 0, 1});
  clip_meter_->SetMediumColor({0.8f, 0.2f, 0, 1});
  clip_meter_->SetRange(20);  // 10 dB
  clip_meter_->SetValue(0);
  const int scale_y = meter_at.Y - u.textHeight;
  for (const auto& [text, x] : {std::pair{"0", 0}, std::pair{"5", meter_width / 2},
                                std::pair{"10dB", meter_width - 2 * u.space10}}) {
    auto& label = page.Add<tovu::StaticText>(Point{meter_at.X + x, scale_y}, text);
    if (font) label.SetFont(font);
  }
}

void PreprocessingPage::ShowSettings() { controls_.ShowAll(); }

void PreprocessingPage::ShowClipLevel(int64_t level) {
  clip_meter_->SetValue(static_cast<int>(std::clamp<int64_t>(level, 0, INT_MAX)));
}

}  // namespace vexo::app::config

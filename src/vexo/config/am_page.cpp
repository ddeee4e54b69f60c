#include "vexo/config/am_page.h"

#include "gui/tovu/static_box.h"
#include "vexo/choice_lists.h"
#include "vexo/config/encoder_controls.h"

namespace vexo::app::config {
namespace {

using namespace zunt;
using core::SettingsClass;

}  // namespace

AmPage::AmPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : frame_(frame),
      program_(frame.Program()),
      controls_(program_, frame.Units(), frame.SetupFont(), page) {
  const LayoutUnits& u = frame.Units();
  EncoderControls& encoder = frame.Encoder();
  const auto add = [&](const SettingRow& row, Point at, SettingControls::Effect effect = {}) {
    return &controls_.Add(row, at, std::move(effect));
  };
  const auto box = [&](Point at, Size size, std::string label) -> Control& {
    auto& made = page.Add<tovu::StaticBox>(at, size, std::move(label));
    if (frame.SetupFont()) made.SetFont(frame.SetupFont());
    made.SetLabelColor(kBlue);
    return made;
  };

  // It reaches the window's right edge, where the fm page's box stops short.
  box({u.space10, u.space10}, {u.width - u.space10, 31 * u.space5}, "am settings");
  const int x = 3 * u.space5;
  encoder.amActive = static_cast<tovu::CheckBox*>(
      add({.kind = RowKind::kCheck, .caption = "am processing active", .key = "encodermode"},
          {x, u.space10 + 7 * u.space5},
          [this] { OnAmActive(frame_.Encoder().amActive->IsChecked()); }));
  Control* mono = add({.kind = RowKind::kCheck,
                       .caption = "am mono",
                       .field = &SettingsClass::AmMono,
                       .key = "ammono"},
                      {x, u.space10 + 14 * u.space5});
  Control* pre_emphasis = add({.kind = RowKind::kCheck,
                               .caption = "am preemphasis 75 μsec",
                               .field = &SettingsClass::AmPre,
                               .key = "ampre"},
                              {x, u.space10 + 21 * u.space5});

  auto& mode = dynamic_cast<tovu::RadioBox&>(controls_.Add(
      {.kind = RowKind::kRadio,
       .field = &SettingsClass::AmMode,
       .choices = {"4.5 kHz", "5 kHz", "9 kHz", "10 kHz"},
       .key = "ammode",
       .frame_label = "frequency range"},
      {18 * u.space10, 5 * u.space5}, {11 * u.space10, 2 * (u.ctrlHeight + 7 * u.space5)}));
  mode.SetLabelColor(kBlue);
  mode.SetBorder(true);
  mode.SetAlignment(VerticalAlign);
  mode.SetChoiceHeight(23);  // Not scaled.

  const int box_height = 2 * (u.ctrlHeight + 7 * u.space5);
  Control& peak_box =
      box({33 * u.space10, 5 * u.space5}, {22 * u.space10, box_height}, "peak control");
  const int xa = 33 * u.space10 + u.space5;
  const int ya = 5 * u.space5 + 3 * u.space10;
  const int yb = ya + u.ctrlHeight + 5 * u.space5;
  Control* peak_on =
      add({.kind = RowKind::kCheck, .field = &SettingsClass::AmPeakOn, .key = "ampeakon"},
          {xa, ya + u.space2}, [this] { frame_.UpdateEncoderControls(); });
  am_clipping_ = add({.kind = RowKind::kFloatList,
                      .caption = "peak control drive (dB)",
                      .field = &SettingsClass::AmClip,
                      .list = &choices::cliplevels,
                      .factor = 10,
                      .key = "amclip"},
                     {xa + 9 * u.space2, ya});
  Control* comp_check =
      add({.kind = RowKind::kCheck, .field = &SettingsClass::AmCompActive, .key = "amcompactive"},
          {xa, yb + u.space2});
  Control* comp_clip = add({.kind = RowKind::kFloatList,
                            .caption = "composite",
                            .field = &SettingsClass::AmCompClip,
                            .list = &choices::compositelevels,
                            .factor = 10,
                            .key = "amcompclip"},
                           {xa + 9 * u.space2, yb});
  Control* volume = add({.kind = RowKind::kFloatList,
                         .caption = "am output",
                         .field = &SettingsClass::AmVol,
                         .list = &choices::volumelevels,
                         .factor = 10,
                         .key = "amvol",
                         .placeholder = -4},
                        {xa + u.boxStep + 6 * u.space10, ya});

  // The two switches have no caption: they end where their selectors begin.
  for (Control* box : {peak_on, comp_check})
    box->SetDesiredSize(9 * u.space2 - 1, u.ctrlHeight - u.space2);

  encoder.amControls = {mono,      pre_emphasis,
                        &mode,     &peak_box,
                        peak_on,   comp_check,
                        comp_clip, controls_.CaptionOf(*comp_clip),
                        volume,    controls_.CaptionOf(*volume)};
  encoder.amDrive = {am_clipping_, controls_.CaptionOf(*am_clipping_)};
  frame.UpdateEncoderControls();
}

void AmPage::ShowSettings() { controls_.Show(*am_clipping_); }

void AmPage::OnAmActive(bool checked) {
  // FM comes back when it was on before AM, in this opening of the window.
  program_.settings.EncoderMode = checked               ? core::kEncoderAm
                                  : program_.cells.fmOn ? core::kEncoderFm
                                                        : core::kEncoderLine;
  frame_.UpdateEncoderControls();
}

}  // namespace vexo::app::config

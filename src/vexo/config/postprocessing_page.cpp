#include "vexo/config/postprocessing_page.h"

#include "vexo/choice_lists.h"
#include "vexo/config/encoder_controls.h"
#include "vexo/config/group_box.h"
#include "vexo/config/processing_choices.h"

namespace vexo::app::config {
namespace {

using namespace zunt;
using S = core::SettingsClass;

}  // namespace

PostprocessingPage::PostprocessingPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : frame_(frame),
      program_(frame.Program()),
      controls_(program_, frame.Units(), frame.SetupFont(), page) {
  const LayoutUnits& u = frame.Units();
  const FontPtr& font = frame.SetupFont();

  // Four boxes side by side, their first rows level.
  const int box_width = u.boxStep + u.space5;
  const int gap = u.boxStep + 14 * u.space2;
  const int y0 = 4 * u.space10;
  const auto row = [&](int x, int n) { return Point{x, y0 + n * u.ctrlStep}; };
  const int limiter_left = 3 * u.space10;
  const int x1 = limiter_left + u.space6;
  const int x2 = x1 + gap + u.space6;
  const int x3 = x2 + gap + u.space6;
  const int x4 = x3 + gap + u.space6;
  AddGroupBox(page, font, {limiter_left, u.space10}, {box_width, 10 * u.ctrlStep},
              "output limiter");
  AddGroupBox(page, font, {x1 + gap, u.space10}, {box_width, 4 * u.ctrlStep}, "phase rotation");
  AddGroupBox(page, font, {x2 + gap, u.space10}, {box_width, 3 * u.ctrlStep}, "peak control");
  AddGroupBox(page, font, {x3 + gap, u.space10}, {box_width, 3 * u.ctrlStep}, "output");

  // The output limiter; its times are those of the upper band.
  controls_.Add(ListRow("drive lower(dB)", &S::EndlimDriveLow, choices::endlimlevels,
                        "endlimdrivelow", Gate::kAll),
                row(x1, 0));
  controls_.Add(ListRow("drive upper(dB)", &S::EndlimDriveHigh, choices::endlimlevels,
                        "endlimdrivehigh", Gate::kAll),
                row(x1, 1));
  controls_.Add(ListRow("attack upper(ms)", &S::EndlimAttack, choices::limattacks, "endlimattack",
                        Gate::kAll, 100, 1),
                row(x1, 2));
  controls_.Add(StepsRow("hold upper(ms)", &S::EndlimDelayTime, 0, 500, 5, "endlimdelaytime"),
                row(x1, 3));
  SettingRow release = ListRow("release upper(s)", &S::EndlimRelease, choices::limreleases,
                               "endlimrelease", Gate::kAll, 1000, 10);
  // Four times the stored value on purpose: stations have voiced their sound with the slower
  // release that this key gives. A preset carries the stored value itself.
  release.carry = [this](core::SndSignal& record) {
    record.EndlimRelease = 4 * program_.settings.EndlimRelease;
  };
  controls_.Add(release, row(x1, 4));
  controls_.Add(StepsRow("crossover (Hz)", &S::CrossOver, 100, 300, 5, "crossover"), row(x1, 5));
  controls_.Add({.kind = RowKind::kBalance,
                 .caption = "mix",
                 .field = &S::EndlimMix,
                 .list = &choices::mixlevels,
                 .key = "endlimmix"},
                row(x1, 6));

  auto& clip_type =
      page.Add<tovu::RadioBox>(Point{x1 + 11 * u.space2, y0 + 7 * u.ctrlStep - u.textHeight},
                               Size{u.ctrlWidth, u.textHeight}, AlignLeft, "bass clipper");
  if (font) clip_type.SetFont(font);
  clip_type.SetChoiceHeight(20);
  clip_type.SetBorder(true);
  clip_type.SetLabelColor(kBlue);
  clip_type.SetChoices({"off", "soft", "hard"});
  controls_.Attach({.kind = RowKind::kRadio,
                    .caption = "bass clipper",
                    .field = &S::BassClipperType,
                    .key = "bassclippertype"},
                   clip_type);
  controls_.Add(ListRow("clip level (dB)", &S::BassClipperLevel, choices::basscliplevels,
                        "bassclipperlevel", Gate::kSend),
                row(x1, 8) + Point{0, u.space5});

  // The phase rotation.
  controls_.Add(
      {.kind = RowKind::kCheck, .caption = "active", .field = &S::RotationOn, .key = "rotationon"},
      row(x2, 0), [this] { EnableRotationControls(); });
  rotation_speed_ = &controls_.Add(ListRow("speed(s)", &S::RotationSpeed, choices::rotationspeeds,
                                           "rotationspeed", Gate::kAll, 10, 2.5),
                                   row(x2, 1));
  rotation_level_ = &controls_.Add(ListRow("level(dB)", &S::RotationLevel, choices::rotationlevels,
                                           "rotationlevel", Gate::kAll, 10, 2),
                                   row(x2, 2));

  // The line output's peak control. An encoder has its own, so the encoder mode governs the box.
  EncoderControls& encoder = frame.Encoder();
  encoder.linePeakCheck = &static_cast<tovu::CheckBox&>(controls_.Add(
      {.kind = RowKind::kCheck, .caption = "active", .field = &S::LinePeakOn, .key = "linepeakon"},
      row(x3, 0) + Point{2 * u.space6, 0}, [this] { EnableLineDrive(); }));
  line_drive_ = &controls_.Add(
      ListRow("drive(dB)", &S::LineClip, choices::cliplevels, "lineclip", Gate::kSend, 10),
      row(x3, 1));
  encoder.lineClip = static_cast<tovu::ChoiceSelector*>(line_drive_);

  // The levels of the bypass and of the line output.
  controls_.Add(
      ListRow("bypass(dB)", &S::BypassVol, choices::bypasslevels, "bypassvol", Gate::kAll, 10),
      row(x4, 0));
  controls_.Add(
      ListRow("line out(dB)", &S::MainVol, choices::volumelevels, "mainvol", Gate::kAll, 10, -4),
      row(x4, 1));

  EnableRotationControls();
  EnableLineDrive();
}

void PostprocessingPage::ShowSettings() {
  controls_.ShowAll();
  EnableRotationControls();
  EnableLineDrive();
  // The peak control's box shows LinePeakOn only for the line output.
  frame_.UpdateEncoderControls();
}

void PostprocessingPage::EnableRotationControls() {
  const bool on = program_.settings.RotationOn;
  controls_.SetEnabled(*rotation_speed_, on);
  controls_.SetEnabled(*rotation_level_, on);
}

void PostprocessingPage::EnableLineDrive() {
  controls_.SetEnabled(*line_drive_, program_.settings.LinePeakOn);
}

}  // namespace vexo::app::config

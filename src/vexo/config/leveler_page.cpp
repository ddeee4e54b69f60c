#include "vexo/config/leveler_page.h"

#include <array>

#include "gui/tovu/static_text.h"
#include "vexo/choice_lists.h"
#include "vexo/config/group_box.h"
#include "vexo/config/processing_choices.h"

namespace vexo::app::config {
namespace {

using namespace zunt;
using S = core::SettingsClass;

constexpr std::array<std::string_view, core::kBands> kReleaseCaptions = {
    "band 1", "band 2", "band 3", "band 4", "band 5"};
constexpr std::array<std::string_view, core::kBands> kReleaseKeys = {
    "band1levrelease", "band2levrelease", "band3levrelease", "band4levrelease", "band5levrelease"};
// Before a preset sets them: the lowest band slow, the middle ones quicker.
constexpr std::array<double, core::kBands> kReleasePlaceholders = {2, 4, 1.5, 1.5, 1.5};

constexpr std::array<std::string_view, core::kBands - 1> kLockCaptions = {"band 1-2", "band 2-3",
                                                                          "band 3-4", "band 4-5"};
constexpr std::array<std::string_view, core::kBands - 1> kLockKeys = {"levlock12", "levlock23",
                                                                      "levlock34", "levlock45"};

}  // namespace

LevelerPage::LevelerPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : program_(frame.Program()), controls_(program_, frame.Units(), frame.SetupFont(), page) {
  const LayoutUnits& u = frame.Units();
  const FontPtr& font = frame.SetupFont();

  const int outer_left = (u.width - u.Scaled(73) - 4 * u.boxStep) / 2;
  const Size inner{2 * u.ctrlWidth + u.Scaled(18), u.Scaled(25) + 6 * u.ctrlStep};
  const Point common_at{outer_left + u.space5, u.space10 + 3 * u.space5};
  AddGroupBox(page, font, {outer_left, u.space10},
              {u.width - 2 * outer_left, 5 * u.space10 + 6 * u.ctrlStep}, "leveler settings");
  AddGroupBox(page, font, common_at, inner, "common settings");

  // The common settings, in two columns.
  const int x1 = common_at.X + u.space6;
  const int y1 = common_at.Y + 3 * u.space10;
  const auto column1 = [&](int row) { return Point{x1, y1 + row * u.ctrlStep}; };
  const int x2 = x1 + u.boxStep;
  // Not scaled: the column sits where it always has, also at a larger scale.
  const int y2 = u.ctrlStep + 55;
  const auto column2 = [&](int row) { return Point{x2, y2 + row * u.ctrlStep}; };
  const Point indent{u.space5, 0};

  // The bypass has no setting of its own: it shows and sets the state that Ctrl+P toggles.
  processing_check_ = &static_cast<tovu::CheckBox&>(controls_.Add(
      {.kind = RowKind::kCheck,
       .caption = "processing chain active",
       .key = "processoff",
       .carry = [this](core::SndSignal& record) { record.NoProcess = program_.cells.processOff; }},
      column1(0) + indent,
      [this] { program_.cells.processOff = !processing_check_->IsChecked(); }));
  ShowEngineStates();

  controls_.Add(StepsRow("drive (dB)", &S::DriveVol, -5, 40, 1, "drivevol", 20), column1(1));
  controls_.Add(StepsRow("attack (ms)", &S::LevAttack, 20, 1000, 5, "levattack", 300), column1(2));
  controls_.Add(StepsRow("expander (dB)", &S::ExpFactor, 0, 10, 1, "expfactor", 5), column1(3));
  controls_.Add(StepsRow("hold (ms)", &S::LevReleaseHold, 0, 500, 25, "levreleasehold", 25),
                column1(4));
  controls_.Add({.kind = RowKind::kCheck,
                 .caption = "dynamic release",
                 .field = &S::DynamicRelease,
                 .key = "dynrel",
                 .gate = Gate::kAll},
                column1(5) + indent);

  controls_.Add(StepsRow("gate (dB)", &S::GateThld, 3, 30, 1, "gatethld", 20), column2(0));
  controls_.Add({.kind = RowKind::kCheck,
                 .caption = "noise mute",
                 .field = &S::MuteActive,
                 .key = "muteactive"},
                column2(1) + indent, [this] { EnableMuteControls(); });
  mute_threshold_ = &controls_.Add(
      StepsRow("noise threshold(dB)", &S::MuteThld, -70, -5, 1, "mutethld"), column2(2));
  mute_range_ =
      &controls_.Add(StepsRow("mute range (dB)", &S::MuteRange, 0, 20, 1, "muterange"), column2(3));
  controls_.Add(ListRow("symmetry maximum value (dB)", &S::BalanceMax, choices::balancelevels,
                        "balancemax", Gate::kAll, 10),
                column2(4));

  // The release of each band, and the locks between neighbours.
  const Point release_at{x2 + u.boxStep + 5 * u.space10, 5 * u.space5};
  AddGroupBox(page, font, release_at, inner, "release settings (s)", AlignCenter);
  const int x3 = release_at.X + u.space6;
  const int y3 = u.ctrlStep + 11 * u.space5;
  for (int band = 0; band < core::kBands; ++band) {
    controls_.Add(ListRow(kReleaseCaptions[band], {&S::BandLevRelease, band}, choices::levreleases,
                          kReleaseKeys[band], Gate::kAll, 100, kReleasePlaceholders[band]),
                  {x3, y3 + band * u.ctrlStep});
  }
  const int x4 = x3 + u.space5 + u.ctrlWidth;
  const int y4 = 39 * u.space2 + u.ctrlStep;
  constexpr std::string_view kLockHeading = "leveler lock (dB)";
  const int heading_width = font ? GetTextSize(*font, kLockHeading).W : 0;
  auto& heading = page.Add<tovu::StaticText>(
      Point{x4 + (u.ctrlWidth - heading_width) / 2, y4 - 19 * u.space2}, std::string(kLockHeading));
  if (font) heading.SetFont(font);
  heading.SetForegroundColor(kBlue);
  for (int lock = 0; lock < core::kBands - 1; ++lock) {
    controls_.Add(ListRow(kLockCaptions[lock], {&S::LevLock, lock}, choices::lockvalues,
                          kLockKeys[lock], Gate::kAll, 1, 5),
                  {x4, y4 + lock * u.ctrlStep});
  }

  EnableMuteControls();
}

void LevelerPage::ShowSettings() {
  controls_.ShowAll();
  EnableMuteControls();
}

void LevelerPage::ShowEngineStates() { processing_check_->SetChecked(!program_.cells.processOff); }

void LevelerPage::EnableMuteControls() {
  const bool on = program_.settings.MuteActive;
  controls_.SetEnabled(*mute_threshold_, on);
  controls_.SetEnabled(*mute_range_, on);
}

}  // namespace vexo::app::config

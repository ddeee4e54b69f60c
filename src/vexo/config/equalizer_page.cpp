#include "vexo/config/equalizer_page.h"

#include <array>
#include <cmath>

#include "gui/tovu/static_box.h"
#include "gui/tovu/static_line.h"
#include "vexo/choice_lists.h"
#include "vexo/config/equalizer_response.h"

namespace vexo::app::config {
namespace {

using namespace zunt;
using core::SettingsClass;

struct SectionRow {
  std::string_view title;
  std::string_view range;  // Over the frequency stepper.
  int64_t first_hz, last_hz, step_hz;
  std::string_view active_key, freq_key, gain_key, q_key;
};

constexpr std::array<SectionRow, core::kBands> kSections = {{
    {"low", "50-300", 50, 300, 5, "eq1active", "eq1freq", "eq1gain", "eq1q"},
    {"mid low", "100-500", 100, 500, 10, "eq2active", "eq2freq", "eq2gain", "eq2q"},
    {"mid", "250-2500", 250, 2500, 50, "eq3active", "eq3freq", "eq3gain", "eq3q"},
    {"mid high", "1000-5000", 1000, 5000, 100, "eq4active", "eq4freq", "eq4gain", "eq4q"},
    {"high", "2000-20000", 2000, 20000, 250, "eq5active", "eq5freq", "eq5gain", "eq5q"},
}};

/// What the frequency steppers show until a stored frequency replaces it.
std::array<double, core::kBands> FrequencyPlaceholders(const LayoutUnits& u) {
  // The second grows with the window, as it always has; any stored frequency is an entry anyway.
  return {70, 20.0 * u.space10, 1000, 2000, 6000};
}

}  // namespace

EqualizerPage::EqualizerPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : program_(frame.Program()),
      units_(frame.Units()),
      font_(frame.SetupFont()),
      controls_(program_, units_, font_, page) {
  const LayoutUnits& u = units_;
  const FontPtr& font = font_;
  const auto box = [&](Point at, Size size, std::string label) {
    auto& made = page.Add<tovu::StaticBox>(at, size, std::move(label));
    if (font) made.SetFont(font);
    made.SetLabelColor(kBlue);
    made.SetHorizontalAlignment(AlignCenter);
  };
  const auto redraw = [this] { DrawPlot(); };
  const auto gain = [&](SettingField field, std::string_view key, Point at) {
    controls_.Add({.kind = RowKind::kFloatList,
                   .caption = "gain",
                   .field = std::move(field),
                   .list = &choices::eqlevels,
                   .key = key},
                  at, redraw);
  };

  // The five sections, each in its box.
  const int box_height = u.Scaled(190);
  const int ctrl_x = u.borderSpace + u.space2;
  const int freq_y = u.space10 + u.Scaled(15) + u.Scaled(35);
  const std::array<double, core::kBands> placeholders = FrequencyPlaceholders(u);
  for (int k = 0; k < core::kBands; ++k) {
    const SectionRow& section = kSections[k];
    const int x = ctrl_x + k * u.boxStep;
    box({u.space10 + k * u.boxStep, u.space10}, {u.boxWidth, box_height},
        std::string(section.title));
    controls_.Add({.kind = RowKind::kCheck,
                   .caption = "active",
                   .field = {&SettingsClass::EqActive, k},
                   .key = section.active_key},
                  {u.Scaled(18) + k * u.boxStep, u.space10 + u.Scaled(15)}, redraw);
    controls_.Add({.kind = RowKind::kSteps,
                   .caption = section.range,
                   .field = {&SettingsClass::EqFreq, k},
                   .first = static_cast<double>(section.first_hz),
                   .last = static_cast<double>(section.last_hz),
                   .step = static_cast<double>(section.step_hz),
                   .key = section.freq_key,
                   .placeholder = placeholders[k]},
                  {x, freq_y}, redraw);
    gain({&SettingsClass::EqGain, k}, section.gain_key, {x, freq_y + 4 * u.space10});
    controls_.Add({.kind = RowKind::kFloatList,
                   .caption = "q-factor",
                   .field = {&SettingsClass::EqQ, k},
                   .list = &choices::qlevels,
                   .key = section.q_key},
                  {x, freq_y + 8 * u.space10}, redraw);
  }

  // The shelves share a box at the left of the plot.
  const int plot_top = u.Scaled(205);
  const int plot_height = u.Scaled(265);
  box({u.space10, plot_top - 2}, {u.boxWidth, plot_height}, "shelving");
  const int y1 = plot_top + u.Scaled(15);
  const int y2 = y1 + u.Scaled(35);
  const int y3 = y2 + u.Scaled(50);
  const int y4 = y3 + u.space10 + u.ctrlHeight;
  const int y5 = y4 + 3 * u.space5;
  const int y6 = y5 + 7 * u.space5;
  const int y7 = y6 + 10 * u.space5;
  controls_.Add({.kind = RowKind::kCheck,
                 .caption = "low shelving active",
                 .field = &SettingsClass::LowShelfActive,
                 .key = "lowshelfactive"},
                {ctrl_x + u.space3, y1}, redraw);
  controls_.Add({.kind = RowKind::kSteps,
                 .caption = "50-500",
                 .field = &SettingsClass::LowShelfFreq,
                 .first = 50,
                 .last = 500,
                 .step = 10,
                 .key = "lowshelffreq"},
                {ctrl_x, y2}, redraw);
  gain(&SettingsClass::LowShelfGain, "lowshelfgain", {ctrl_x, y3});
  page.Add<tovu::StaticLine>(Point{u.borderSpace, y4}, Size{u.boxWidth, 1});
  controls_.Add({.kind = RowKind::kCheck,
                 .caption = "high shelving active",
                 .field = &SettingsClass::HighShelfActive,
                 .key = "highshelfactive"},
                {ctrl_x + u.space3, y5}, redraw);
  controls_.Add({.kind = RowKind::kSteps,
                 .caption = "2000-10000",
                 .field = &SettingsClass::HighShelfFreq,
                 .first = 2000,
                 .last = 10000,
                 .step = 100,
                 .key = "highshelffreq"},
                {ctrl_x, y6}, redraw);
  gain(&SettingsClass::HighShelfGain, "highshelfgain", {ctrl_x, y7});

  const int box_x = u.boxStep + u.space10;
  const int plot_x = box_x + 3 * u.space6;
  plot_ = &page.Add<tovu::PlotCtrl>(Point{plot_x, plot_top},
                                    Size{u.width - plot_x - u.space10, plot_height});
  plot_->SetBorderColor(Gray30);
  plot_->SetBackgroundColor(Black);
  plot_->SetForegroundColor(Yellow);
  plot_->SetGrid(0, 4);  // +5, 0 and -5 dB.
  AddScaleLabels(page);

  auto& position_text = page.Add<tovu::StaticText>(
      Point{2 * u.space10, u.height + u.space6 - 14 * u.space5}, "equalizing position:");
  if (font) position_text.SetFont(font);
  controls_.Add({.kind = RowKind::kRadio,
                 .field = &SettingsClass::EqPostProcess,
                 .choices = {"preprocess", "postprocess"},
                 .index_map = {0, 1},
                 .key = "eqpostprocess"},
                {2 * u.space10 + 19 * u.space5, u.height - 14 * u.space5},
                {22 * u.space10, u.fontHeight + 4});

  DrawPlot();
}

void EqualizerPage::AddScaleLabels(tovu::NotebookPage& page) {
  const LayoutUnits& u = units_;
  const int box_x = u.boxStep + u.space10;
  const int top = plot_->Position().Y;
  const int height = static_cast<int>(plot_->GetSize().H);
  const int width = static_cast<int>(plot_->GetSize().W);
  const auto label = [&](std::string text, int x, int y) {
    auto& made = page.Add<tovu::StaticText>(Point{x, y}, std::move(text));
    if (font_) made.SetFont(font_);
  };
  // The levels stand at the grid's lines, their middles level with them.
  const auto at_share = [&](double share) {
    return static_cast<int>(std::floor(share * height + top));
  };
  label("10", box_x + u.space2, top);
  label("5", box_x + u.space5 + u.space6, at_share(0.25) - u.space5);
  label("0", box_x + u.space5 + u.space6, at_share(0.5) - u.space5);
  label("-5", box_x + u.space5 + u.space2, at_share(0.75) - u.space5);
  label("-10", box_x, at_share(0.96));

  const int foot = top + 54 * u.space5;
  label("dB", box_x + u.space3, foot);
  label("freq(kHz)", box_x + 5 * u.space5, foot);
  const std::pair<const char*, double> frequencies[] = {
      {"0.05", 0.125}, {"0.1", 0.228}, {"0.2", 0.328}, {"0.5", 0.46}, {"1", 0.57},
      {"2", 0.67},     {"5", 0.805},   {"10", 0.9},    {"20", 0.99}};
  for (const auto& [text, share] : frequencies) {
    label(text, box_x + static_cast<int>(std::floor(share * width)), foot);
  }
}

void EqualizerPage::ShowSettings() {
  controls_.ShowAll();
  DrawPlot();
}

void EqualizerPage::DrawPlot() { plot_->DrawValues(EqualizerResponse(program_.settings)); }

}  // namespace vexo::app::config

#include "vexo/config/compressor_page.h"

#include <array>

#include "vexo/choice_lists.h"
#include "vexo/config/group_box.h"

namespace vexo::app::config {
namespace {

using namespace zunt;
using S = core::SettingsClass;

/// The command keys of one band's controls.
struct BandKeys {
  std::string_view density, attack, release, hold, ratio, output, clipper;
};

constexpr std::array<BandKeys, core::kBands> kBandKeys = {{
    {"band1limdensity", "band1limattack", "band1limrelease", "lim1delay", "ratio1", "band1vol",
     "limclipper1"},
    {"band2limdensity", "band2limattack", "band2limrelease", "lim2delay", "ratio2", "band2vol",
     "limclipper2"},
    {"band3limdensity", "band3limattack", "band3limrelease", "lim3delay", "ratio3", "band3vol",
     "limclipper3"},
    {"band4limdensity", "band4limattack", "band4limrelease", "lim4delay", "ratio4", "band4vol",
     "limclipper4"},
    {"band5limdensity", "band5limattack", "band5limrelease", "lim5delay", "ratio5", "band5vol",
     "limclipper5"},
}};

constexpr std::array<std::string_view, core::kBands> kBandCaptions = {"band 1", "band 2", "band 3",
                                                                      "band 4", "band 5"};

}  // namespace

CompressorPage::CompressorPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : controls_(frame.Program(), frame.Units(), frame.SetupFont(), page) {
  const LayoutUnits& u = frame.Units();
  const FontPtr& font = frame.SetupFont();

  const int band_box_height = 7 * u.ctrlStep + 5 * u.space5;
  AddGroupBox(page, font, {u.space5, u.space10},
              {u.width - u.space10, band_box_height + 2 * u.space10}, "compressor settings");
  for (int band = 0; band < core::kBands; ++band) {
    AddGroupBox(page, font, {u.space10 + band * u.boxStep, 5 * u.space5},
                {u.boxWidth, band_box_height}, std::string(kBandCaptions[band]), AlignCenter);
  }

  for (int band = 0; band < core::kBands; ++band) {
    const BandKeys& keys = kBandKeys[band];
    const auto at = [&](int row) {
      return Point{u.ctrlXpos + band * u.boxStep, 12 * u.space5 + row * u.ctrlStep};
    };
    controls_.Add({.kind = RowKind::kSteps,
                   .caption = "density(dB)",
                   .field = {&S::BandLimDensity, band},
                   .first = -5,
                   .last = 15,
                   .step = 1,
                   .key = keys.density,
                   .gate = Gate::kAll},
                  at(0));
    controls_.Add({.kind = RowKind::kFloatList,
                   .caption = "attack (ms)",
                   .field = {&S::BandLimAttack, band},
                   .list = &choices::limattacks,
                   .factor = 100,
                   .key = keys.attack,
                   .gate = Gate::kAll,
                   .placeholder = 0.2},
                  at(1));
    controls_.Add({.kind = RowKind::kFloatList,
                   .caption = "release (s)",
                   .field = {&S::BandLimRelease, band},
                   .list = &choices::limreleases,
                   .factor = 1000,
                   .key = keys.release,
                   .gate = Gate::kAll,
                   .placeholder = 0.2},
                  at(2));
    controls_.Add({.kind = RowKind::kSteps,
                   .caption = "hold (ms)",
                   .field = {&S::LimDelay, band},
                   .first = 0,
                   .last = 1000,
                   .step = 5,
                   .key = keys.hold,
                   .gate = Gate::kAll,
                   .placeholder = band < 3 ? 0.0 : 10.0},
                  at(3));
    controls_.Add({.kind = RowKind::kFloatList,
                   .caption = "ratio",
                   .field = {&S::BandRatio, band},
                   .list = &choices::ratios,
                   .key = keys.ratio},
                  at(4));
    controls_.Add({.kind = RowKind::kFloatList,
                   .caption = "output (dB)",
                   .field = {&S::BandVol, band},
                   .list = &choices::vollevels,
                   .key = keys.output,
                   .gate = Gate::kAll},
                  at(5));
    // Band 1's box has always read so; operators know it by that.
    controls_.Add({.kind = RowKind::kCheck,
                   .caption = band == 0 ? "softclipper" : "soft clipper",
                   .field = {&S::LimClipper, band},
                   .key = keys.clipper,
                   .gate = Gate::kAll},
                  at(6));
  }
}

void CompressorPage::ShowSettings() { controls_.ShowAll(); }

}  // namespace vexo::app::config

#include "vexo/config/equalizer_response.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "vexocore/dsp/equalizer.h"
#include "vexocore/dsp/filters.h"

namespace vexo::app::config {
namespace {

using core::BiquadCoefficients;

constexpr double kLowestHz = 22.05;
constexpr double kSpanDecades = 3;
constexpr double kTotalCutDb = -200;
// A section that is off still adds this much, so that a flat response draws as a line near 0 dB
// and not as nothing: the plot leaves out values of exactly 0.
constexpr double kOffSectionDb = 10 * 1e-5 / std::numbers::ln10;

}  // namespace

double ResponseFrequency(int point) {
  return kLowestHz * std::pow(10.0, kSpanDecades * point / (kResponsePoints - 1));
}

std::vector<double> EqualizerResponse(const core::SettingsClass& settings) {
  const double srate = settings.Srate;
  struct Section {
    bool on;
    BiquadCoefficients coefficients;
  };
  std::vector<Section> sections = {
      {settings.LowShelfActive,
       core::FilterShelf(core::FilterType::LPF, srate, settings.LowShelfFreq, settings.LowShelfGain)
           .Coefficients()},
      {settings.HighShelfActive, core::FilterShelf(core::FilterType::HPF, srate,
                                                   settings.HighShelfFreq, settings.HighShelfGain)
                                     .Coefficients()},
  };
  for (int band = 0; band < core::kBands; ++band) {
    const core::Equalizer equalizer(settings.EqFreq[band], settings.EqQ[band],
                                    settings.EqGain[band], srate, true);
    sections.push_back({settings.EqActive[band], equalizer.Coefficients()});
  }

  std::vector<double> values(kResponsePoints);
  for (int point = 0; point < kResponsePoints; ++point) {
    const double hz = ResponseFrequency(point);
    double db = 0;
    for (const Section& section : sections) {
      db += section.on ? section.coefficients.ResponseDb(hz, srate) : kOffSectionDb;
    }
    if (db == -std::numeric_limits<double>::infinity()) db = kTotalCutDb;
    values[point] = std::isfinite(db) ? 0.1 * db : std::numeric_limits<double>::quiet_NaN();
  }
  return values;
}

}  // namespace vexo::app::config

#pragma once

#include <cstdint>
#include <string>

#include "vexocore/settings/preset.h"
#include "vexocore/settings/version.h"

namespace vexo::core {

/// What the meters show of the last 100 ms. Peaks are linear, with full scale at 1. Gains are the
/// lowest of the period, and 1 means that the stage left the signal alone.
struct RcvSignal {
  std::string Cmd;  ///< "getlevels" in every report.
  std::string CoreVersion = GET_VERSION();

  // Peaks.
  double VuinL = 0, VuinR = 0;          ///< At the input.
  double VuoutL = 0, VuoutR = 0;        ///< After the encoder.
  double LeveloutL = 0, LeveloutR = 0;  ///< At the output.
  bool OutputOverload = false;

  // Ahead of the bands.
  double Vusym = 0;       ///< The balance correction: 6 · log10 of the right channel's gain.
  double Vuboost = 0;     ///< How much the widener adds.
  double Vulowboost = 0;  ///< How much the sub-bass generator adds.

  // Gains of the bands.
  PerBand<double> Vubandlev = {1, 1, 1, 1, 1};
  PerBand<double> Vubandcompr = {1, 1, 1, 1, 1};
  PerBand<double> Vubandclip = {1, 1, 1, 1, 1};
  PerBand<double> Vubandmutelim = {1, 1, 1, 1, 1};
  double Vuexpander = 1;
  int64_t Gateopen = 0;  ///< 3 in a pause, 2 and then 1 while recovering from one, else 0.

  // Phase rotation.
  bool Vurotation = false;
  double Sym = 0;  ///< The waveform's asymmetry, -1 to 1; positive peaks are the larger above 0.

  // Gains of the final limiter.
  double VuendLimLow = 1, VuendLimLowClip = 1;
  double Vuplim = 1, VuendLimHighClip = 1;  ///< Its upper band.
  double VuLineClip = 1;

  // Gains of the encoders.
  double VuFAMClamp = 1;  ///< The AM clipper.
  double VuMClamp = 1;    ///< The FM peak control, or the AM compressor clamp.
};

}  // namespace vexo::core

#include "vexocore/chain/readings.h"

#include <cmath>

#include "vexocore/chain/tuning.h"

namespace vexo::core {

RcvSignal Readings::TakeMeters(const Tuning& tuning) {
  RcvSignal meters;
  meters.Cmd = "getlevels";

  meters.VuinL = input.left.Take();
  meters.VuinR = input.right.Take();
  meters.VuoutL = encoded.left.Take();
  meters.VuoutR = encoded.right.Take();
  meters.LeveloutL = output.left.Take();
  meters.LeveloutR = output.right.Take();
  meters.OutputOverload = overload.Take();

  meters.Vusym = 6 * std::log10(balance.Get());
  if (!tuning.bypass && tuning.input.widener_on) meters.Vuboost = widener.Get();
  if (!tuning.bypass && tuning.sub_bass.on) meters.Vulowboost = sub_bass.Get();

  for (int band = 0; band < kBands; ++band) {
    meters.Vubandlev[band] = bands[band].leveler.Take();
    meters.Vubandcompr[band] = bands[band].compressor.Take();
    meters.Vubandclip[band] = bands[band].clipper.Take();
    const double mute = bands[band].mute.Take();
    if (tuning.mute.on) meters.Vubandmutelim[band] = mute;
  }
  meters.Vuexpander = expander.Get();
  meters.Gateopen = gate.Get();

  meters.Vurotation = tuning.rotation.on && rotating.Get();
  meters.Sym = symmetry.Get();

  meters.VuendLimLow = low_limiter.Take();
  meters.VuendLimLowClip = low_clipper.Take();
  meters.Vuplim = high_limiter.Take();
  meters.VuendLimHighClip = high_clipper.Take();
  meters.VuLineClip = line_clamp.Take();

  const double clamp = encoder_clamp.Take(), composite = composite_clipper.Take();
  if (tuning.encoder == Encoder::kFm && tuning.fm.peak_control) {
    meters.VuMClamp = tuning.Multiplex() ? composite : clamp;
  } else if (tuning.encoder == Encoder::kAm) {
    if (tuning.am.compressor_on) meters.VuMClamp = clamp;
    if (tuning.am.clipper_on) meters.VuFAMClamp = am_clipper.Get();
  }
  return meters;
}

}  // namespace vexo::core

#include "vexocore/chain/am_encoder.h"

#include "vexocore/dsp/levels.h"

namespace vexo::core {

AmEncoder::AmEncoder(const Framing& framing, Readings& readings)
    : readings_(readings),
      pre_emphasis_(75, framing.srate),
      clipper_(framing.frames, framing.srate, 1),
      compressor_(framing.frames, kClampPassBlocks, framing.srate, DbToGain(-2)) {
  pre_emphasis_.SetFt(7000);
}

void AmEncoder::Retune(const AmTuning& tuning) noexcept {
  clipper_.SetActive(tuning.clipper_on);
  clipper_.SetGain(tuning.clipper_drive);
  clipper_.SetAmMode(tuning.mode);
  clipper_.SetAmDeEm(tuning.pre_emphasis);
  compressor_.SetActive(tuning.compressor_on);
  compressor_.SetLevel(tuning.compressor_level);
}

void AmEncoder::Process(const Tuning& tuning, Block block) noexcept {
  if (tuning.am.mono) FoldToMono(block);
  if (tuning.am.pre_emphasis && tuning.am.Narrow() && !tuning.test_tone.on) {
    for (Stereo& frame : block) frame = pre_emphasis_.Process(frame);
  }
  clipper_.Process(block);
  compressor_.Process(block);
  Amplify(block, DbToGain(-2.5));

  if (clipper_reading_.Tick()) readings_.am_clipper.Set(clipper_.GetControl());
  readings_.encoder_clamp.Note(compressor_.GetClamping());
}

}  // namespace vexo::core

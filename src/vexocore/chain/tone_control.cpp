#include "vexocore/chain/tone_control.h"

namespace vexo::core {
namespace {

void Set(FilterShelf& shelf, const ToneTuning::Section& section) noexcept {
  shelf.SetActive(section.on);
  shelf.SetGain(section.gain_db);
  shelf.SetFreq(section.hz);
}

}  // namespace

ToneControl::ToneControl(double srate) noexcept
    : low_shelf_(FilterType::LPF, srate, 150, 0), high_shelf_(FilterType::HPF, srate, 5000, 0) {}

void ToneControl::Retune(const Tuning& tuning) noexcept {
  Set(low_shelf_, tuning.tone.low_shelf);
  Set(high_shelf_, tuning.tone.high_shelf);
  for (int band = 0; band < kBands; ++band) {
    const ToneTuning::Section& section = tuning.tone.equalizer[band];
    equalizer_[band].SetParam(section.on, section.hz, section.q, section.gain_db, tuning.srate);
  }
}

void ToneControl::Process(Block block) noexcept {
  for (Stereo& frame : block) {
    Stereo x = high_shelf_.Process(low_shelf_.Process(frame));
    for (Equalizer& band : equalizer_) x = band.Process(x);
    frame = x;
  }
}

}  // namespace vexo::core

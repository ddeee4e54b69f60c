#pragma once

#include "vexocore/chain/framing.h"
#include "vexocore/chain/oscillator.h"
#include "vexocore/chain/tuning.h"
#include "vexocore/dsp/levels.h"

namespace vexo::core {

/// The sine that takes the programme's place in the FM and AM encoders.
class TestTone {
 public:
  explicit TestTone(double srate) noexcept : oscillator_(srate, 0) {}

  void Retune(const Tuning& tuning) noexcept {
    constexpr double kLowLevel = 19.0 / 75;  // 19 of FM's 75 kHz of deviation.
    const TestToneTuning& tone = tuning.test_tone;
    const bool fm = tuning.encoder == Encoder::kFm;
    levels_ = !fm && tuning.am.mono ? Stereo(1.0) : Stereo(tone.left, tone.right);
    levels_ *= (fm ? DbToGain(4) : 1) * (tone.low ? kLowLevel : 1);
    oscillator_.SetFrequency(tone.hz);
  }

  void Fill(Block block) noexcept {
    oscillator_.Run(block.size(), [block, levels = levels_](size_t i, Oscillator::Phasor tone) {
      block[i] = levels * tone.sin;
    });
  }

 private:
  Oscillator oscillator_;
  Stereo levels_;
};

}  // namespace vexo::core

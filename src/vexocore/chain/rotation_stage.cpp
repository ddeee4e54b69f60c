#include "vexocore/chain/rotation_stage.h"

#include "libs/funcs/numbers.h"

namespace vexo::core {

double RotationStage::Swing::Ratio() const noexcept { return Round(Positive() / Negative(), 2); }

RotationStage::RotationStage(double srate, Readings& readings)
    : readings_(readings),
      wide_high_pass_(FilterType::HPF, srate, 150, 1),
      wide_low_pass_(FilterType::LPF, srate, 8000, 1),
      speech_low_pass_(FilterType::LPF, srate, 2000, 1.4),
      speech_high_pass_(FilterType::HPF, srate, 200, 1.4),
      rotator_(srate) {}

void RotationStage::Process(const Tuning& tuning, Block block) noexcept {
  Analyse(block);
  DecideRotation(tuning.rotation);
  if (symmetry_step_.Tick()) FollowSymmetry();

  Amplify(block, tuning.volume_correction * DbToGain(2));
  if (!tuning.rotation.on) return;
  for (Stereo& frame : block) frame = rotator_.Process(wanted_, frame);
}

void RotationStage::Analyse(ConstBlock block) noexcept {
  for (const Stereo frame : block) {
    const Stereo wide = wide_low_pass_.Process(wide_high_pass_.Process(frame));
    wide_.Note(wide);
    speech_.Note(speech_high_pass_.ProcessDF(speech_low_pass_.ProcessDF(wide)));
  }
}

void RotationStage::DecideRotation(const RotationTuning& tuning) noexcept {
  constexpr double kTooQuiet = 0.23;
  decision_ticks_ += was_rotating_ ? 1 : 3;  // Quick to come, slow to go.
  if (decision_ticks_ > tuning.interval_blocks) {
    const Swing speech = std::exchange(speech_, {});
    const double ratio = speech.Ratio();
    wanted_ = std::min(speech.Positive(), speech.Negative()) > kTooQuiet &&
              (ratio > tuning.trigger_ratio || ratio < 1 / tuning.trigger_ratio);
    decision_ticks_ = 0;
  }
  was_rotating_ = rotator_.GetRotation();
  readings_.rotating.Set(was_rotating_);
}

void RotationStage::FollowSymmetry() noexcept {
  constexpr double kStep = 0.01;
  const double deviation = std::exchange(wide_, {}).Ratio() - 1;
  if (deviation > 0) {
    if (deviation > symmetry_ + kStep) symmetry_ = std::min(symmetry_ + kStep, 1.0);
  } else if (deviation < 0) {
    if (2 * deviation < symmetry_ - kStep) symmetry_ = std::max(symmetry_ - kStep, -1.0);
  } else {
    symmetry_ -= std::clamp(symmetry_, -kStep, kStep);
  }
  readings_.symmetry.Set(symmetry_);
}

}  // namespace vexo::core

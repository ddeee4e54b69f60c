#include "vexocore/chain/input_stage.h"

namespace vexo::core {

InputStage::InputStage(double srate, ToneControl& tone, Readings& readings)
    : tone_(tone),
      readings_(readings),
      high_pass_(TIIRPassTypes::HPF, 6, srate, 40),
      widener_(srate),
      presence_(srate, 0) {}

void InputStage::Retune(const Tuning& tuning) noexcept {
  const InputTuning& input = tuning.input;
  widener_.SetActive(input.widener_on);
  widener_.NoProcess(tuning.bypass);
  widener_.SetBoostVol(input.widener_boost);
  widener_.SetBoostMin(input.widener_min);
  widener_.SetBoostMax(input.widener_max);
  presence_.SetActive(input.presence_on);
  presence_.SetFreq(input.presence_hz);
  presence_.SetGain(input.presence_gain_db);
  presence_.SetThreshold(input.presence_clip_db);
}

void InputStage::Process(const Tuning& tuning, ConstBlock dry, Block block) noexcept {
  Stereo peak;
  for (size_t i = 0; i < dry.size(); ++i) {
    peak = Max(peak, Abs(dry[i]));
    block[i] = dry[i];
  }
  readings_.input.Note(peak);

  high_pass_.Process(block);
  if (!tuning.bypass) Enhance(tuning, block);
  if (tuning.mono) FoldToMono(block);
  Ride(tuning);
}

void InputStage::Enhance(const Tuning& tuning, Block block) noexcept {
  constexpr double kFixedDrive = 2.82;
  for (Stereo& frame : block) frame = widener_.Process(balance_.Process(frame));
  for (Stereo& frame : block) frame = presence_.Process(frame);
  if (!tuning.tone.after_bands) tone_.Process(block);
  Amplify(block, kFixedDrive * tuning.input.fade * tuning.input.drive);
}

void InputStage::Ride(const Tuning& tuning) noexcept {
  presence_.Release();
  widener_.Calculate();
  balance_.Ride(tuning.input);

  readings_.widener.Set(widener_.GetStplusLevel());
  readings_.balance.Set(balance_.Gain());
  if (presence_reading_.Tick()) readings_.presence_clip.Set(presence_.GetClip());
}

}  // namespace vexo::core

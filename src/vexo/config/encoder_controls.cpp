#include "vexo/config/encoder_controls.h"

namespace vexo::app::config {
namespace {

void SetEnabled(const std::vector<zunt::Control*>& controls, bool enabled) {
  for (zunt::Control* control : controls) enabled ? control->Enable() : control->Disable();
}

void SetState(tovu::CheckBox* box, bool enabled, bool checked) {
  if (!box) return;
  box->SetEnabled(enabled);
  box->SetChecked(checked);
}

}  // namespace

void UpdateEncoderControls(const EncoderControls& controls, const core::SettingsClass& settings) {
  const bool line = settings.EncoderMode == core::kEncoderLine;
  const bool fm = settings.EncoderMode == core::kEncoderFm;
  const bool am = settings.EncoderMode == core::kEncoderAm;
  const bool multiplex =
      fm && settings.OutputMode == core::kOutputMultiplex && settings.Srate == core::kMultiplexRate;

  SetState(controls.fmCheck, !am, fm);
  SetState(controls.outputSelection, true, settings.OutputMode == core::kOutputMono);
  SetEnabled(controls.fmControls, fm);
  SetEnabled(controls.fmClipping, multiplex && settings.FmPeakOn);
  SetEnabled(controls.multiplexControls, multiplex);

  SetState(controls.amActive, true, am);
  SetEnabled(controls.amControls, am);
  SetEnabled(controls.amDrive, am && settings.AmPeakOn);

  if (controls.highPassCheck) controls.highPassCheck->SetEnabled(line);
  // An encoder always runs with the line peak control, whatever the setting says; the setting
  // itself stays for the line output.
  SetState(controls.linePeakCheck, line, !line || settings.LinePeakOn);
}

}  // namespace vexo::app::config

#pragma once

#include <vector>

#include "gui/tovu/check_box.h"
#include "gui/tovu/choice_selector.h"
#include "vexocore/settings/settings.h"

namespace vexo::app::config {

/// The controls of several pages that follow the encoder mode. Each page fills in its own as it
/// builds them; they live as long as the window.
struct EncoderControls {
  // Preprocessing page.
  tovu::CheckBox* highPassCheck = nullptr;
  // Post-processing page: the line peak control and its drive.
  tovu::CheckBox* linePeakCheck = nullptr;
  tovu::ChoiceSelector* lineClip = nullptr;

  // Fm page.
  tovu::CheckBox* fmCheck = nullptr;
  tovu::CheckBox* outputSelection = nullptr;  ///< "mono"
  /// With FM on: the baseband cutoff, the peak control box and its switch, the pre-emphasis and
  /// the fm output, with their labels.
  std::vector<zunt::Control*> fmControls;
  /// In the multiplex with the FM peak control on: "clipping (dB)" and its label.
  std::vector<zunt::Control*> fmClipping;
  /// In the multiplex: the pilot's two steppers with their labels, and the RDS box with all of it.
  std::vector<zunt::Control*> multiplexControls;

  // Am page.
  tovu::CheckBox* amActive = nullptr;
  /// With AM on: every other control of the page and label but the drive.
  std::vector<zunt::Control*> amControls;
  /// With AM on and its peak control on: "peak control drive (dB)" and its label.
  std::vector<zunt::Control*> amDrive;
};

/// Enables, disables and checks the encoder controls from the encoder mode, the output mode, the
/// two peak controls and the sample rate: the stereo multiplex, with its pilot and RDS, exists
/// only in FM at exactly 192000 Hz. It changes no setting and sends nothing. Controls that no page
/// has filled in are left out.
void UpdateEncoderControls(const EncoderControls& controls, const core::SettingsClass& settings);

}  // namespace vexo::app::config

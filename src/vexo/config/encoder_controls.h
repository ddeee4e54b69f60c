#pragma once

#include "gui/tovu/check_box.h"
#include "gui/tovu/choice_selector.h"

namespace vexo::app::config {

/// The controls of several pages that follow the encoder mode. Each page fills in its own as it
/// builds them; they live as long as the window.
struct EncoderControls {
  // Preprocessing page.
  tovu::CheckBox* highPassCheck = nullptr;
  // Post-processing page: the line peak control and its drive.
  tovu::CheckBox* linePeakCheck = nullptr;
  tovu::ChoiceSelector* lineClip = nullptr;
  // The fm and am pages add theirs here.
};

}  // namespace vexo::app::config

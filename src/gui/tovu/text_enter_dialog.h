#pragma once

#include <string>

#include "gui/tovu/parts/captioned_dialog.h"
#include "gui/tovu/text_ctrl.h"

namespace vexo::tovu {

/// Asks for one line of text.
class TextEnterDialog : public CaptionedDialog {
 public:
  TextEnterDialog(Window& window, Point position, Size size, std::string caption);

  std::string_view CtrlType() const override { return "TEXTENTERDIALOG"; }

  /// What was typed, also after the cross.
  std::string Text() const { return field_.Text(); }

  /// "OK" or the cross was clicked. The listener reads `Accept` and `Text`, and calls `Destroy`.
  Event<> OnTextEnterDialog;

 private:
  void Answered() override { OnTextEnterDialog.Fire(); }

  TextCtrl& field_;
};

}  // namespace vexo::tovu

#pragma once

#include <string>

#include "gui/tovu/parts/toggle.h"

namespace vexo::tovu {

/// A box with a tick and a text beside it. Its size follows the text.
class CheckBox : public Toggle {
 public:
  CheckBox(Window& window, Point position, std::string text);

  std::string_view CtrlType() const override { return "CHECKBOX"; }

  /// Tells the box what it stands on, so that it takes a contrasting text colour.
  void SetBackgroundColor(Color color) override;
  /// The box grows or shrinks to the text in the new font.
  void SetFont(FontPtr font) override;

  Event<>& OnCheckBox = OnCheck;

 private:
  void FitToText() final;
  void Paint(Canvas& canvas) override;
};

}  // namespace vexo::tovu

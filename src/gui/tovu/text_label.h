#pragma once

#include <string>

#include "gui/tovu/widget.h"

namespace vexo::tovu {

/// A text aligned in a field of fixed size, with a background and a border.
class TextLabel : public Widget {
 public:
  TextLabel(Window& window, Point position, Size size, std::string text = "");

  std::string_view CtrlType() const override { return "TEXTLABEL"; }

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { Set(text_, std::move(text)); }
  /// The text takes a contrasting colour.
  void SetBackgroundColor(Color color) override;

 private:
  void Paint(Canvas& canvas) override;

  std::string text_;
};

}  // namespace vexo::tovu

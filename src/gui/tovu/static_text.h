#pragma once

#include <string>

#include "gui/tovu/widget.h"

namespace vexo::tovu {

/// A plain text without background. Its size follows the text and the font.
class StaticText : public Widget {
 public:
  StaticText(Window& window, Point position, std::string text = "");

  std::string_view CtrlType() const override { return "STATICTEXT"; }

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  void SetFont(FontPtr font) override;

 private:
  void FitToText();
  void Paint(Canvas& canvas) override { PaintText(canvas, text_, Box(), TextColor()); }

  std::string text_;
};

}  // namespace vexo::tovu

#include "gui/tovu/check_box.h"

namespace vexo::tovu {

CheckBox::CheckBox(Window& window, Point position, std::string text)
    : Toggle(window, position, std::move(text)) {
  style_.disabled_border_color = Gray50;
  FitToText();
}

void CheckBox::SetBackgroundColor(Color color) {
  SetForegroundColor(ContrastColor(HasLightChannel(color)));
}

void CheckBox::SetFont(FontPtr font) {
  Toggle::SetFont(std::move(font));
  FitToText();
}

void CheckBox::FitToText() {
  const Size size = FittingSize(30);
  SetDesiredSize(size.W, size.H);
}

void CheckBox::Paint(Canvas& canvas) {
  const Color outline = Hovered() ? style_.foreground : BorderColor();
  Outline(canvas, TickRect(0), outline);
  if (Hovered() && !Text().empty()) {
    canvas.DrawRoundedRect(Box().Contract({.L = 18}), style_.rounding, {1, outline}, {Gray20});
  }
  const Color ink = IsEnabled() ? style_.foreground.MulRGB(Held() ? 1.2f : 1) : Gray50;
  PaintText(canvas, Text(), Box().Contract({.L = 21}), ink);
  PaintTick(canvas, 0);
}

}  // namespace vexo::tovu

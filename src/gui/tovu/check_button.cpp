#include "gui/tovu/check_button.h"

namespace vexo::tovu {

CheckButton::CheckButton(Window& window, Point position, Size size, std::string text)
    : Toggle(window, position, std::move(text)) {
  style_.disabled_border_color = Gray50;
  SetDesiredSize(size.W, size.H);
}

void CheckButton::SetDesiredSize(int width, int height) {
  const Size size = FittingSize(35).Max({width, height});
  Toggle::SetDesiredSize(size.W, size.H);
}

void CheckButton::DisableCheckBox() {
  Set(show_tick_, false);
  SetHorizontalAlignment(AlignCenter);
}

void CheckButton::SetCheckedColor(Color color) {
  Set(checked_color_, color);
  SetForegroundColor(ContrastColor(HasLightMean(color)));
}

void CheckButton::SetBackgroundColor(Color color) {
  Toggle::SetBackgroundColor(color);
  SetForegroundColor(ContrastColor(HasLightMean(color)));
}

void CheckButton::Paint(Canvas& canvas) {
  const Color ink = Held() ? GetTheme().GetHighLightColor() : TextColor();
  const Color fill = IsChecked() ? checked_color_ : Hovered() ? Gray25 : style_.background;
  canvas.DrawRoundedRect(Box(), style_.rounding, {1, Hovered() ? ink : BorderColor()}, {fill});
  PaintText(canvas, Text(), Box().Contract({.L = show_tick_ ? 20 : 4}), ink);
  if (show_tick_) PaintTick(canvas, 2);
}

}  // namespace vexo::tovu

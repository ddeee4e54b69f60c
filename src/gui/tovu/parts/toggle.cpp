#include "gui/tovu/parts/toggle.h"

namespace vexo::tovu {

Toggle::Toggle(Window& window, Point position, std::string text)
    : Widget(window, position, ZeroSize), text_(std::move(text)) {}

void Toggle::SetText(std::string text) {
  Set(text_, std::move(text));
  FitToText();
}

Size Toggle::FittingSize(int margin) const {
  const Size text = TextSize(text_);
  return {text.W + margin, std::max(text.H, 20)};
}

Rect Toggle::TickRect(int left) const {
  return CombineToRect({left, (Height() - kTickSize) / 2}, {kTickSize, kTickSize});
}

void Toggle::PaintTick(Canvas& canvas, int left) const {
  if (!checked_) return;
  Polygon tick = {{{0, 5}}, {{8, 12}}, {{16, 0}}, {{8, 16}}};
  for (PolygonVertex& corner : tick) corner.Position = corner.Position + TickRect(left).Min;
  canvas.DrawPolygon(tick, TransparentPen, {TextColor()});
}

void Toggle::MouseEnter(const MouseEvent&) {
  if (Held()) checked_ = !checked_;
  Redraw();
}

void Toggle::MouseDown(const MouseEvent& event) {
  if (IsEnabled() && event.Button == MouseButtonLeft) SetChecked(!checked_);
}

void Toggle::MouseUp(const MouseEvent&) {
  Redraw();
  if (IsEnabled()) OnCheck.Fire();
}

}  // namespace vexo::tovu

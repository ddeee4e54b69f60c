#include "gui/meters/meter.h"

namespace vexo::meters {

Meter::Meter(Window& window, Point position, Size size) : tovu::Widget(window, position, size) {
  style_.rounding = 0;
  style_.border_color = Gray60;
  style_.disabled_border_color = Gray50;
}

void Meter::PaintDividers(Canvas& canvas, int steps, int step_length, bool vertical) const {
  const Pen pen{divider_width_, GetTheme().GetBackgroundColor()};
  for (int step = 1; step < steps && step_length > 0; ++step) {
    if (vertical) {
      const int y = Height() - step * step_length;
      canvas.DrawLine({0, y}, {Width(), y}, pen);
    } else {
      const int x = step * step_length;
      canvas.DrawLine({x, 0}, {x, Height()}, pen);
    }
  }
}

Size Meter::SnapToSteps(Size size, int steps, bool vertical) {
  divider_width_ = size.H > 600 ? 2 : 1;
  if (vertical) return {size.W, std::max(size.H, 0) / steps * steps};
  return {std::max(size.W, 0) / steps * steps, size.H};
}

}  // namespace vexo::meters

#include "gui/meters/meter.h"

namespace vexo::meters {

Meter::Meter(Window& window, Point position, Size size) : tovu::Widget(window, position, size) {
  style_.rounding = 0;
  style_.border_color = Gray60;
  style_.disabled_border_color = Gray50;
}

void Meter::PaintDividers(Canvas& canvas, int steps, int step_height) const {
  const Pen pen{divider_width_, GetTheme().GetBackgroundColor()};
  for (int step = 1; step < steps && step_height > 0; ++step) {
    const int y = Height() - step * step_height;
    canvas.DrawLine({0, y}, {Width(), y}, pen);
  }
}

Size Meter::SnapToSteps(Size size, int steps) {
  divider_width_ = size.H > 600 ? 2 : 1;
  return {size.W, size.H / steps * steps};
}

}  // namespace vexo::meters

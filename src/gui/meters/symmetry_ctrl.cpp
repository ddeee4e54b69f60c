#include "gui/meters/symmetry_ctrl.h"

#include <cmath>

namespace vexo::meters {

SymmetryCtrl::SymmetryCtrl(Window& window, Point position, Size size)
    : Meter(window, position, size) {
  style_.foreground = Green70;
  style_.border_color = style_.disabled_border_color = GetTheme().GetBorderColor();
}

void SymmetryCtrl::SetValue(double value) {
  Set(value_, std::isnan(value) ? 0 : std::clamp(value, -1.0, 1.0));
}

void SymmetryCtrl::SetDesiredSize(int width, int height) {
  Meter::SetDesiredSize(width, height);
  SetForegroundColor(Green70);
}

void SymmetryCtrl::Paint(Canvas& canvas) {
  const int thickness = std::clamp(2 * (Height() / 40) - 2 * (Height() / 80), 2, 6);
  const int reach = static_cast<int>(Height() * (value_ + 1) / 2) - 3;
  const int y = std::min(std::max(reach, thickness), Height() - thickness);
  const Pen pen =
      IsEnabled() ? Pen{static_cast<float>(thickness), style_.foreground} : Pen{2, Gray40};
  PaintBackground(canvas);
  canvas.DrawLine({1, y}, {Width() - 1, y}, pen);
  PaintBorder(canvas);
}

}  // namespace vexo::meters

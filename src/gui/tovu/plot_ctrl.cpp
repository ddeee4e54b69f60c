#include "gui/tovu/plot_ctrl.h"

#include <algorithm>
#include <cmath>

#include "libs/funcs/numbers.h"

namespace vexo::tovu {
namespace {

// Far outside the plot, and still well within what a canvas can draw.
constexpr double kLargestValue = 100;

}  // namespace

PlotCtrl::PlotCtrl(Window& window, Point position, Size size) : Widget(window, position, size) {
  style_.foreground = Gray85;
  style_.background = Gray20;
}

void PlotCtrl::Paint(Canvas& canvas) {
  PaintBackground(canvas);
  PaintGrid(canvas);
  if (const Polygon trace = Trace(); trace.size() > 1) canvas.DrawLines(trace, {1, TextColor()});
  PaintBorder(canvas);
}

void PlotCtrl::PaintGrid(Canvas& canvas) const {
  constexpr Pen kPen{1, Gray20};
  for (int column = 1; column < grid_.W; ++column) {
    const int x = Width() * column / grid_.W;
    canvas.DrawLine({x, 0}, {x, Height()}, kPen);
  }
  for (int row = 1; row < grid_.H; ++row) {
    const int y = Height() * row / grid_.H;
    canvas.DrawLine({0, y}, {Width(), y}, kPen);
  }
}

Polygon PlotCtrl::Trace() const {
  const int zero = Height() / 2;
  if (values_.empty()) return {{{0, zero}}, {{Width(), zero}}};

  const double step = values_.size() > 1 ? Width() / (values_.size() - 1.0) : 0;
  Polygon trace;
  Point previous{-1, zero};
  for (size_t i = 0; i < values_.size(); ++i) {
    if (!std::isfinite(values_[i])) continue;
    const double value = std::clamp(values_[i], -kLargestValue, kLargestValue);
    const Point point{FloatToInt<int>(i * step), zero + Truncate<int>(-value * zero)};
    // Within one pixel column, only a value that moves away from zero counts.
    const bool outward = value > 0 ? point.Y < previous.Y : point.Y > previous.Y;
    if (value != 0 && (point.X != previous.X || outward)) trace.push_back({point});
    previous = point;
  }
  return trace;
}

}  // namespace vexo::tovu

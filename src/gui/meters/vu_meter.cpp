#include "gui/meters/vu_meter.h"

#include "libs/funcs/numbers.h"

namespace vexo::meters {
namespace {

constexpr Pen kPeakPen{2, {0, 1, 1, 1}};

}  // namespace

void VuMeter::PaintBar(Canvas& canvas, int top) const {
  canvas.DrawRect(NewRect(0, top, Width(), Height()), {Green70});
}

int VuMeter::YOf(int value) const {
  const double unlit = range_ - std::clamp(value, 0, range_);
  return FloatToInt<int>(unlit * Height() / range_);
}

void VuMeter::Paint(Canvas& canvas) {
  PaintBackground(canvas);
  PaintBar(canvas, YOf(value_));
  canvas.DrawLine({0, YOf(peak_)}, {Width(), YOf(peak_)}, kPeakPen);
  PaintBorder(canvas);
}

VuIOMeter::VuIOMeter(Window& window, Point position, Size size, int range)
    : VuMeter(window, position, size, range) {
  SetDesiredSize(size.W, size.H);
}

void VuIOMeter::SetDesiredSize(int width, int height) {
  const Size size = SnapToSteps({width, height}, range_);
  VuMeter::SetDesiredSize(size.W, size.H);
}

void VuIOMeter::PaintBar(Canvas& canvas, int top) const {
  const std::pair<double, Color> zones[] = {
      {0, Green70}, {medium_percent_, Yellow70}, {high_percent_, high_color_}};
  for (const auto& [percent, color] : zones) {
    const int foot = Height() - FloatToInt<int>(percent * Height() / 100);
    if (top < foot) canvas.DrawRect(NewRect(0, top, Width(), foot), {color});
  }
  PaintDividers(canvas, range_, Height() / range_);
}

}  // namespace vexo::meters

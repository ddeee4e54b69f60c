#include "gui/meters/vu_meter.h"

#include "libs/funcs/numbers.h"

namespace vexo::meters {

VuMeter::VuMeter(Window& window, Point position, Size size, int range, Alignment align)
    : Meter(window, position, size),
      range_(std::max(range, 1)),
      vertical_(align == VerticalAlign) {}

int VuMeter::StepLength() const { return FloatToInt<int>(static_cast<float>(Length()) / range_); }

Rect VuMeter::Span(int from, int to, int side) const {
  if (vertical_) return NewRect(side, Height() - to, Width() - side, Height() - from);
  return NewRect(from, side, to, Height() - side);
}

int VuMeter::Reach(int value) const {
  const float share = std::clamp(static_cast<float>(value) / range_, 0.f, 1.f);
  // The far edge is rounded as the base edge sees it, so that whole steps stay whole.
  return vertical_ ? Length() - FloatToInt<int>((1 - share) * Length())
                   : FloatToInt<int>(share * Length());
}

void VuMeter::Paint(Canvas& canvas) {
  const int length = Length();
  PaintBackground(canvas);
  if (colors_ == Colors::kTriple) {
    const int medium = FloatToInt<int>(thresholds_[0] * length);
    const int high = FloatToInt<int>(thresholds_[1] * length);
    const std::pair<int, int> zones[] = {{0, medium}, {medium, high}, {high, length}};
    for (int zone = 0; zone < 3; ++zone) {
      canvas.DrawRect(Span(zones[zone].first, zones[zone].second), {zone_colors_[zone]});
    }
  } else {
    canvas.DrawRect(Span(0, length), {zone_colors_[0]});
  }
  canvas.DrawRect(Span(Reach(value_), length), {style_.background});  // What is not lit.

  // The second value's column is about half as wide as the bar.
  const int half = Across() - 2 * Across() / 4;
  const int side = std::max(half / 2 + (half & 1), 2);
  if (colors_ == Colors::kDuo) {
    canvas.DrawRect(Span(0, Reach(second_value_), side), {zone_colors_[1]});
  }
  if (grid_) PaintDividers(canvas, range_, StepLength(), vertical_);
  PaintLine(canvas, Reach(peak_), 0, peak_colors_[0]);
  if (colors_ == Colors::kDuo)
    PaintLine(canvas, Reach(second_peak_), Across() / 4, peak_colors_[1]);
  PaintBorder(canvas);
}

void VuMeter::PaintLine(Canvas& canvas, int reach, int side, Color color) const {
  const Pen pen{2, color};
  if (vertical_) {
    canvas.DrawLine({side, Height() - reach}, {Width() - side, Height() - reach}, pen);
  } else {
    canvas.DrawLine({reach, side}, {reach, Height() - side}, pen);
  }
}

VuIOMeter::VuIOMeter(Window& window, Point position, Size size, int range, Alignment align)
    : VuMeter(window, position, size, range, align) {
  SetHighColor({0.8f, 0.2f, 0, 1});
  SetDesiredSize(size.W, size.H);
}

void VuIOMeter::SetDesiredSize(int width, int height) {
  const Size size = SnapToSteps({width, height}, range_, Vertical());
  VuMeter::SetDesiredSize(size.W, size.H);
}

}  // namespace vexo::meters

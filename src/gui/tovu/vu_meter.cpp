#include "gui/tovu/vu_meter.h"

#include "libs/funcs/numbers.h"

namespace vexo::tovu {
namespace {

constexpr Color kPeakColor{0, 1, 1, 1};

}  // namespace

VuMeter::VuMeter(Window& window, Point position, Size size, Alignment alignment)
    : Widget(window, position, size), vertical_(alignment == VerticalAlign) {
  style_.rounding = 0;
  style_.border_color = Gray60;
  style_.disabled_border_color = Gray50;
  SetDesiredSize(size.W, size.H);
}

void VuMeter::SetDesiredSize(int width, int height) {
  Widget::SetDesiredSize(width, height);
  Set(medium_start_, Truncate<int>(medium_share_ * Length()));
  Set(high_start_, Truncate<int>(high_share_ * Length()));
}

Point VuMeter::At(int along, int across) const {
  return vertical_ ? Point{across, Height() - along} : Point{along, across};
}

// Rounds toward the top-left corner of the widget.
int VuMeter::Reach(int value) const {
  const float share = Saturate(static_cast<float>(value) / range_);
  return vertical_ ? Height() - static_cast<int>((1 - share) * Height())
                   : static_cast<int>(share * Width());
}

void VuMeter::Paint(Canvas& canvas) {
  PaintBackground(canvas);
  if (mode_ == Mode::kTriple) {
    PaintSpan(canvas, 0, medium_start_, low_color_);
    PaintSpan(canvas, medium_start_, high_start_, medium_color_);
    PaintSpan(canvas, high_start_, Length(), high_color_);
  } else {
    PaintSpan(canvas, 0, Length(), low_color_);
  }

  if (const int segment = Length() / range_; grid_ && segment > 0) {
    for (int unit = 1; unit < range_; ++unit) PaintMark(canvas, unit * segment, {1, grid_color_});
  }
  PaintMark(canvas, Reach(peak_), {2, kPeakColor});
  if (mode_ == Mode::kDuo) {
    canvas.DrawLine(At(0, Thickness() / 4), At(0, 3 * Thickness() / 4), {2, Red});
  }
  PaintBorder(canvas);
}

// Only as far as the value reaches.
void VuMeter::PaintSpan(Canvas& canvas, int from, int to, Color color) const {
  to = std::min(to, Reach(value_));
  if (from < to) canvas.DrawRect(Rect{At(from, 0), At(to, Thickness())}.Canon(), {color});
}

void VuMeter::PaintMark(Canvas& canvas, int along, Pen pen) const {
  canvas.DrawLine(At(along, 0), At(along, Thickness()), pen);
}

}  // namespace vexo::tovu

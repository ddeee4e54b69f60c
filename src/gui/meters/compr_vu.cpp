#include "gui/meters/compr_vu.h"

namespace vexo::meters {

void ComprVu::SetDesiredSize(int width, int height) {
  const Size size = SnapToSteps({width / BarCount() * BarCount(), height}, range_);
  Meter::SetDesiredSize(size.W, size.H);
}

void ComprVu::Paint(Canvas& canvas) {
  PaintBackground(canvas);
  const int bar_width = Width() / BarCount();
  const int inset = std::max((bar_width / 2 + 1) / 2, 4);
  for (int left = 0; const Bar& bar : bars_) {
    PaintColumn(canvas, bar, 0, left, left + bar_width);
    if (bar.mode != Mode::kSingle) {
      PaintColumn(canvas, bar, 1, left + inset, left + bar_width - inset);
    }
    left += bar_width;
  }
  PaintDividers(canvas, range_, Height() / range_);
  PaintBorder(canvas);
}

void ComprVu::PaintColumn(Canvas& canvas, const Bar& bar, int base, int left, int right) const {
  const auto y_of = [&](int step) {
    const int length = step * (Height() / range_);
    return top_down_ ? length : Height() - length;
  };
  int from = 0;
  const int last = bar.mode == Mode::kQuad ? base + 2 : base;  // The stacked value, if any.
  for (int value = base; value <= last; value += 2) {
    const int to = from + std::clamp(bar.steps[value], 0, range_ - from);
    const Rect lit = NewRect(left, y_of(from), right, y_of(to)).Canon();
    if (lit.H() > 0) canvas.DrawRect(lit, {bar.colors[value]});
    from = to;
  }
}

}  // namespace vexo::meters

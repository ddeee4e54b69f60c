#include "gui/tovu/parts/scroller.h"

#include <algorithm>
#include <cstdlib>

namespace vexo::tovu {

using namespace zunt;

int Scroller::MaxOffset() const {
  const ScrollGeometry g = geometry_();
  return std::max(g.line_count * g.line_height - std::max(g.view_height, 0), 0);
}

int Scroller::Offset() const { return offset_ = std::min(offset_, MaxOffset()); }

void Scroller::ScrollTo(int offset) {
  offset = std::clamp(offset, 0, MaxOffset());
  if (std::exchange(offset_, offset) != offset) owner_.Redraw();
}

void Scroller::ScrollIntoView(int line) {
  const ScrollGeometry g = geometry_();
  const int top = line * g.line_height;
  ScrollTo(std::min(std::max(Offset(), top + g.line_height - g.view_height), top));
}

void Scroller::Wheel(int scroll_y) {
  const int line_height = geometry_().line_height;
  if (scroll_y != 0) ScrollTo(Offset() + (scroll_y > 0 ? -line_height : line_height));
}

int Scroller::FirstLine() const { return Offset() / std::max(geometry_().line_height, 1); }

int Scroller::EndLine() const {
  const ScrollGeometry g = geometry_();
  if (g.line_height <= 0 || g.view_height <= 0) return FirstLine();
  return std::min((Offset() + g.view_height + g.line_height - 1) / g.line_height, g.line_count);
}

int Scroller::LineAt(int y) const {
  const ScrollGeometry g = geometry_();
  y += Offset();
  return y >= 0 && y < g.line_count * g.line_height ? y / g.line_height : -1;
}

bool Scroller::Press(Point point) {
  const Rect thumb = Thumb();
  gesture_ = thumb.Contains(point) ? Gesture::kThumb : Gesture::kPressed;
  anchor_y_ = DraggingThumb() ? point.Y - thumb.Min.Y : point.Y;
  return DraggingThumb();
}

void Scroller::Drag(Point point) {
  if (DraggingThumb()) {
    const Rect track = geometry_().track;
    const int travel = track.H() - Thumb().H();
    const double moved = point.Y - anchor_y_ - track.Min.Y;
    const double share = travel > 0 ? std::clamp(moved / travel, 0.0, 1.0) : 0;
    ScrollTo(static_cast<int>(share * MaxOffset()));
  } else if (Pressed() && std::abs(point.Y - anchor_y_) > kDragStep) {
    gesture_ = Gesture::kLines;
    ScrollTo(Offset() + (point.Y > anchor_y_ ? -kDragStep : kDragStep));
    anchor_y_ = point.Y;
  }
}

Rect Scroller::Thumb() const {
  const ScrollGeometry g = geometry_();
  if (MaxOffset() == 0 || g.track.H() <= 0) return {};
  const double length = g.track.H();
  const double in_scale = length * length / (g.line_count * g.line_height);
  const double height = std::min(std::max<double>({in_scale, 1, 1.0 * g.min_thumb_height}), length);
  const double top = (length - height) * Offset() / MaxOffset();
  return NewRect(g.track.Min.X, g.track.Min.Y + static_cast<int>(top), g.track.Max.X,
                 g.track.Min.Y + static_cast<int>(top + height));
}

void Scroller::PaintThumb(Canvas& canvas, Pen outline) const {
  const Rect thumb = Thumb();
  const int radius = thumb.W() / 2;
  if (thumb.H() > 0) canvas.DrawRoundedRect(thumb, radius, outline, {Gray50});
}

}  // namespace vexo::tovu

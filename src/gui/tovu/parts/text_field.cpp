#include "gui/tovu/parts/text_field.h"

#include <cstdlib>

#include "gui/tovu/parts/text_fit.h"
#include "libs/funcs/text.h"

namespace vexo::tovu {
namespace {

constexpr std::chrono::milliseconds kBlinkPeriod{700};
constexpr int kClickTolerance = 2;

}  // namespace

TextField::TextField(Window& window, Point position, Size size) : Widget(window, position, size) {
  style_.foreground = Gray(40.f / 255);
  style_.background = Gray(230.f / 255);

  OnDetach([this] { Blur(); });
  Watch(window.OnMouseDown, [this] {
    if (!IsMouseOver()) Blur();
  });
  Watch(window.OnMouseUp, [this] { WindowReleased(); });
  Watch(window.OnKeyUp, [this](const KeyboardEvent& event) {
    if (IsEditing()) KeyHit(event, false);
  });
  Watch(window.OnKeyRepeat, [this](const KeyboardEvent& event) {
    if (IsEditing()) KeyHit(event, true);
  });
  Watch(window.OnKeyStroke, [this](const KeyStrokeEvent& event) {
    if (IsEditing()) Typed(event.Character);
  });
}

void TextField::SetEnabled(bool enabled) {
  Widget::SetEnabled(enabled);
  if (!enabled) Blur();
}

void TextField::SetVisible(bool visible) {
  Widget::SetVisible(visible);
  if (!visible) Blur();
}

void TextField::MouseDown(const MouseEvent& event) {
  if (!IsEnabled()) return;
  focus_ = pressed_ = true;
  press_point_ = event.Point;
  blink_.Repeat(kBlinkPeriod, kBlinkPeriod, [this] {
    Set(caret_on_, !caret_on_);
    if (!IsShown()) Blur();
  });
  caret_on_ = true;
  Redraw();
  Pressed(event);
}

void TextField::WindowReleased() {
  const bool own_drag = std::exchange(pressed_, false) && KeepsFocusAfterDrag();
  if (!IsMouseOver() && !own_drag) Blur();
}

void TextField::Blur() {
  blink_.Stop();
  pressed_ = false;
  Set(focus_, false);
}

bool TextField::IsDrag(Point point) const {
  const Point way = point - press_point_;
  return pressed_ && std::max(std::abs(way.X), std::abs(way.Y)) > kClickTolerance;
}

void TextField::Load(std::string_view text) {
  buffer_.SetText(text);
  offset_ = 0;
  Redraw();
}

void TextField::CaretMoved() {
  caret_on_ = true;
  ScrollToCaret();
  Redraw();
}

void TextField::ScrollToCaret() {
  const int col = buffer_.Caret().Col;
  const std::u32string shown = Shown(0);
  // The offset at which the text before `end` just fills the area.
  const auto offset_ending_at = [&](int end) {
    const std::u32string backwards(shown.rend() - end, shown.rend());
    return end - static_cast<int>(FittingLength(*style_.font, backwards, TextArea().W() - 1));
  };
  offset_ = std::min(offset_, offset_ending_at(buffer_.Length(0)));
  offset_ = Clamp(offset_, offset_ending_at(col), col);
}

bool TextField::MoveAlongLine(KeyboardKey key, bool select) {
  const int row = buffer_.Caret().Row;
  switch (key) {
    case KeyLeft:
      buffer_.MoveTo(buffer_.BeforeCaret(), select);
      break;
    case KeyRight:
      buffer_.MoveTo(buffer_.AfterCaret(), select);
      break;
    case KeyHome:
    case KeyEnd:
      // These two select from the caret, not from an earlier anchor.
      buffer_.MoveTo(buffer_.Caret());
      buffer_.MoveTo({row, key == KeyHome ? 0 : buffer_.Length(row)}, select);
      break;
    default:
      return false;
  }
  CaretMoved();
  return true;
}

int TextField::ColumnX(CaretPoint point) const {
  const std::u32string shown = Shown(point.Row);
  int x = TextArea().Min.X;
  for (int col = offset_; col < point.Col; ++col) x += style_.font->Advance(shown[col]);
  return x;
}

int TextField::ColumnAt(int row, int x) const {
  const std::u32string shown = Shown(row);
  int col = offset_;
  for (int left = TextArea().Min.X; left < x && col < std::ssize(shown); ++col) {
    left += style_.font->Advance(shown[col]);
  }
  return col;
}

void TextField::Paint(Canvas& canvas) {
  if (IsEnabled()) PaintBackground(canvas);
  PaintLines(canvas);
  if (style_.border) Outline(canvas, Box(), focus_ ? focus_color_ : BorderColor());
}

void TextField::PaintLines(Canvas& canvas) const {
  const Rect area = TextArea();
  const int top = (Height() - FontHeight() + 1) / 2;
  PaintLine(canvas, 0, area, NewRect(0, top, Width(), top + FontHeight()));
  PaintCaret(canvas, area.Min.Y + 2, area.Max.Y - 4);
}

void TextField::PaintLine(Canvas& canvas, int row, Rect area, Rect band) const {
  const CaretPoint start = std::max(buffer_.SelectionStart(), {row, 0});
  const CaretPoint end = std::min(buffer_.SelectionEnd(), {row, buffer_.Length(row)});
  if (start < end) {
    canvas.DrawRect(NewRect(ColumnX(start), band.Min.Y, ColumnX(end), band.Max.Y),
                    {selection_color_});
  }
  canvas.DrawText(style_.font, ToUtf8(Shown(row).substr(offset_)), area, TextColor(), AlignLeft,
                  style_.vertical);
}

void TextField::PaintCaret(Canvas& canvas, int top, int bottom) const {
  if (!focus_ || !caret_on_) return;
  const int x = ColumnX(buffer_.Caret());
  canvas.DrawLine({x, top}, {x, bottom}, {1, style_.foreground});
}

}  // namespace vexo::tovu

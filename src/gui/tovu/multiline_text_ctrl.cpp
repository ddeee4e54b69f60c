#include "gui/tovu/multiline_text_ctrl.h"

#include "libs/funcs/text.h"

namespace vexo::tovu {

MultilineTextCtrl::MultilineTextCtrl(Window& window, Point position, Size size,
                                     std::string_view text, TextAlign mode)
    : TextField(window, position, size), mode_(mode) {
  style_.background = GetTheme().GetLightColor();
  style_.vertical = Multiline() ? AlignTop : AlignMiddle;
  selection_color_ = Gray70;
  SetText(text);
}

void MultilineTextCtrl::SetText(std::string_view text) {
  undo_.clear();
  mouse_selection_ = false;
  if (mode_ == SINGLELINE) return Load(ReplaceAll(text, "\n", " "));
  Load(mode_ == PASSWORD ? text.substr(0, text.find('\n')) : text);
}

void MultilineTextCtrl::SetVerticalScrollBar(int width) {
  slider_width_ = std::max(width, 2);
  text_margins_ = {2, 1, slider_width_ + 1, 2};
  Redraw();
}

void MultilineTextCtrl::SetBackgroundColor(Color color) {
  Widget::SetBackgroundColor(color);
  SetForegroundColor(ContrastColor(HasLightChannel(color)));
}

ScrollGeometry MultilineTextCtrl::Geometry() const {
  const Rect area = TextArea();
  return {.view_height = area.H(),
          .line_count = Multiline() ? buffer_.LineCount() : 0,
          .line_height = LineHeight(),
          .track = NewRect(Width() - slider_width_ - 1, area.Min.Y, Width() - 1, area.Max.Y),
          .min_thumb_height = 20};
}

std::u32string MultilineTextCtrl::Shown(int row) const {
  return mode_ == PASSWORD ? std::u32string(buffer_.Length(row), '*') : buffer_.Text(row);
}

void MultilineTextCtrl::ScrollToCaret() {
  Multiline() ? scroller_.ScrollIntoView(buffer_.Caret().Row) : TextField::ScrollToCaret();
}

void MultilineTextCtrl::PaintLines(Canvas& canvas) const {
  const Rect area = TextArea();
  const int margin = Multiline() ? 0 : (area.H() - LineHeight()) / 2;
  const auto band = [&](int row) {
    return CombineToRect({0, scroller_.LineTop(row) + margin + 1}, {Width(), LineHeight()});
  };
  if (!Multiline()) PaintLine(canvas, 0, area, band(0));
  for (int row = scroller_.FirstLine(); row < scroller_.EndLine(); ++row) {
    PaintLine(canvas, row, band(row).Offset({area.Min.X, 1}), band(row));
  }
  const Rect caret_band = band(buffer_.Caret().Row);
  PaintCaret(canvas, caret_band.Min.Y, caret_band.Max.Y);
  if (const Rect thumb = scroller_.Thumb(); thumb.H() > 0) {
    canvas.DrawRoundedRect(thumb, slider_width_ * 0.5f, {1, style_.border_color}, {Gray40});
  }
}

void MultilineTextCtrl::Pressed(const MouseEvent& event) {
  selecting_ = false;
  if (event.Button != MouseButtonLeft || scroller_.Press(event.Point)) return;
  if (!TextArea().Contains(event.Point)) return;
  selecting_ = true;
  mouse_selection_ = false;
  const int row = Multiline() ? scroller_.LineAt(event.Point.Y) : 0;
  buffer_.MoveTo(row < 0 ? buffer_.Caret() : PointAt(row, event.Point.X));
  if (!Multiline()) CaretMoved();
}

void MultilineTextCtrl::MouseMove(const MouseEvent& event) {
  if (IsEditing() && scroller_.DraggingThumb()) return scroller_.Drag(event.Point);
  if (!selecting_ || !(mouse_selection_ || IsDrag(event.Point))) return;
  mouse_selection_ = true;
  const int row = (scroller_.Offset() + event.Point.Y) / LineHeight();
  buffer_.MoveTo(PointAt(Clamp(row, 0, buffer_.LineCount() - 1), event.Point.X), true);
  CaretMoved();
}

void MultilineTextCtrl::MouseUp(const MouseEvent&) {
  scroller_.Release();
  if (!std::exchange(selecting_, false)) return;
  // Within one line the caret ends at the right, whichever way the drag went.
  const CaretPoint start = buffer_.SelectionStart(), end = buffer_.SelectionEnd();
  if (start.Row == end.Row) buffer_.Select(start, end);
  Redraw();
}

bool MultilineTextCtrl::DoubleClick(const MouseEvent& event) {
  if (!IsEditing() || !TextArea().Contains(event.Point)) return false;
  const auto [row, col] = buffer_.Caret();
  const int begin = ScanDown(buffer_.Text(row), col), end = ScanUp(buffer_.Text(row), col);
  if (begin < end) {
    buffer_.Select({row, end}, {row, begin});
    mouse_selection_ = true;
    CaretMoved();
  }
  return false;
}

void MultilineTextCtrl::MouseScroll(const MouseEvent& event) {
  if (IsEnabled()) scroller_.Wheel(event.ScrollY);
}

void MultilineTextCtrl::Blur() {
  mouse_selection_ = selecting_ = false;
  TextField::Blur();
}

}  // namespace vexo::tovu

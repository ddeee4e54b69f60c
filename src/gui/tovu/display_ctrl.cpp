#include "gui/tovu/display_ctrl.h"

#include "gui/tovu/parts/text_fit.h"
#include "libs/funcs/text.h"

namespace vexo::tovu {

DisplayCtrl::DisplayCtrl(Window& window, Point position, Size size, std::string text,
                         TextAlign mode)
    : Widget(window, position, AtLeastOneLine(window, size)),
      mode_(mode),
      line_height_(style_.font->GetFontSize() + (size.H < Height() ? 8 : 4)) {
  style_.vertical = AlignTop;
  style_.background = {};
  style_.foreground = Gray85;
  style_.disabled_foreground = Gray40;
  SetText(std::move(text));
  Watch(window.OnMouseMove, [this](const MouseEvent& event) {
    if (IsEnabled()) scroller_.Drag(event.Point - WindowPoint());
  });
}

void DisplayCtrl::SetText(std::string text) {
  Set(text_, std::move(text));
  if (mode_ == SINGLELINE) return;
  Set(lines_,
      mode_ == LINEWRAP ? WrapText(*style_.font, text_, ListRect().W()) : Split(text_, "\n"));
}

void DisplayCtrl::SetFont(FontPtr font) {
  Widget::SetFont(std::move(font));
  Set(line_height_, FontHeight() + 4);
}

void DisplayCtrl::SetBackgroundColor(Color color) {
  Widget::SetBackgroundColor(color);
  SetForegroundColor(ContrastColor(HasLightChannel(color)));
}

ScrollGeometry DisplayCtrl::Geometry() const {
  const Rect list = ListRect();
  return {.view_height = list.H(),
          .line_count = text_.empty() ? 0 : static_cast<int>(lines_.size()),
          .line_height = line_height_,
          .track = NewRect(list.Max.X, list.Min.Y, Width() - 1, list.Max.Y),
          .min_thumb_height = 20};
}

void DisplayCtrl::MouseDown(const MouseEvent& event) {
  if (IsEnabled() && event.Button == MouseButtonLeft) scroller_.Press(event.Point);
}

void DisplayCtrl::MouseUp(const MouseEvent& event) {
  if (event.Button != MouseButtonLeft || !scroller_.Pressed()) return;
  scroller_.Release();
  if (IsEnabled()) OnDisplayCtrlLeft.Fire();
}

void DisplayCtrl::MouseScroll(const MouseEvent& event) {
  if (IsEnabled()) scroller_.Wheel(event.ScrollY);
}

void DisplayCtrl::Paint(Canvas& canvas) {
  if (IsEnabled()) PaintBackground(canvas);
  if (mode_ == SINGLELINE) {
    PaintText(canvas, text_, ListRect(), TextColor());
  } else {
    PaintLines(canvas);
    scroller_.PaintThumb(canvas, {1, style_.border_color});
  }
  PaintBorder(canvas);
}

void DisplayCtrl::PaintLines(Canvas& canvas) const {
  const Rect list = ListRect();
  for (int line = scroller_.FirstLine(); line < scroller_.EndLine(); ++line) {
    const Rect row =
        CombineToRect(list.Min + Point{0, scroller_.LineTop(line)}, {list.W(), line_height_});
    if (row.Max.Y > list.Max.Y) break;
    const std::string text =
        mode_ == NOWRAP ? CutText(*style_.font, lines_[line], list.W() - 4, U'~', style_.horizontal)
                        : lines_[line];
    PaintText(canvas, text, row, TextColor());
  }
}

}  // namespace vexo::tovu

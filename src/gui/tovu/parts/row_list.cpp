#include "gui/tovu/parts/row_list.h"

#include <algorithm>

#include "gui/tovu/parts/text_fit.h"

namespace vexo::tovu {

RowList::RowList(Window& window, Point position, Size size)
    : Widget(window, position, size), line_height_(std::max(20, FontHeight() + 4)) {
  style_.border_color = Gray70;
  SetFocusable(true);
  Watch(window.OnMouseMove, [this](const MouseEvent& event) {
    if (IsEnabled() && (DragsAnywhere() || IsMouseOver())) {
      scroller_.Drag(event.Point - WindowPoint());
    }
  });
}

void RowList::SetSelectionString(std::string_view text) {
  int row = Count() - 1;
  while (row >= 0 && rows_[row].text != text) --row;
  Mark(row);
}

int RowList::GetIndexByMousePosition(Point point) const {
  if (!ListRect().Contains(point) || scroller_.DraggingThumb()) return -1;
  return scroller_.LineAt(point.Y - kMargin);
}

void RowList::SetFont(FontPtr font) {
  Widget::SetFont(std::move(font));
  Set(line_height_, FontHeight() + 4);
}

void RowList::SetBackgroundColor(Color color) {
  Widget::SetBackgroundColor(color);
  SetForegroundColor(ContrastColor(HasLightMean(color)));
  SetBorderColor(HasLightMean(color) ? Gray40 : Gray70);
}

void RowList::Mark(int row) {
  Set(marked_, HasRow(row) ? row : -1);
  if (marked_ < 0) return;
  selection_ = row;
  scroller_.ScrollIntoView(row);
}

std::string RowList::Label(const Row& row, int width) const {
  return row.text.empty() ? "*" : CutText(*style_.font, row.text, width, U'.');
}

ScrollGeometry RowList::Geometry() const {
  return {.view_height = Height() - kMargin,
          .line_count = Count(),
          .line_height = line_height_,
          .track = Track(),
          .min_thumb_height = 10};
}

void RowList::MouseDown(const MouseEvent& event) {
  if (!IsEnabled() || event.Button != MouseButtonLeft) return;
  if (scroller_.Press(event.Point) || !ListRect().Contains(event.Point)) return;
  const int row = GetIndexByMousePosition(event.Point);
  Set(marked_, HasRow(row) && !rows_[row].disabled ? row : -1);
  if (marked_ >= 0) selection_ = marked_;
}

void RowList::MouseUp(const MouseEvent& event) {
  if (event.Button != MouseButtonLeft || !scroller_.Pressed()) return;
  const bool clicked =
      !scroller_.DraggingLines() && marked_ >= 0 && GetIndexByMousePosition(event.Point) == marked_;
  scroller_.Release();
  if (clicked && IsEnabled()) RowClicked(event);
}

void RowList::MouseScroll(const MouseEvent& event) {
  if (IsEnabled()) scroller_.Wheel(event.ScrollY);
}

void RowList::Paint(Canvas& canvas) {
  PaintBackground(canvas);
  // A row cut by the top edge shows; one that would reach below the bottom does not.
  const int view_height = Geometry().view_height;
  for (int row = scroller_.FirstLine(); row < scroller_.EndLine(); ++row) {
    if (scroller_.LineTop(row) + line_height_ > view_height) break;
    const Rect rect =
        CombineToRect({3, kMargin + scroller_.LineTop(row)}, {ListRect().W(), line_height_});
    PaintRow(canvas, rows_[row], rect, row == marked_);
  }
  scroller_.PaintThumb(canvas);
  PaintBorder(canvas);
}

}  // namespace vexo::tovu

#include "gui/tovu/parts/list_box.h"

#include <algorithm>

namespace vexo::tovu {
namespace {

constexpr int kMostRowsShown = 10;
constexpr int kThinBar = 2;

}  // namespace

ListBox::ListBox(Window& window, Point position, Size size) : RowList(window, position, size) {
  selection_ = 0;
}

void ListBox::SetSelection(int row) {
  if (HasRow(row)) Mark(row);
}

void ListBox::SetVerticalScrollBar(int width) { Set(scroll_bar_width_, std::max(width, kThinBar)); }

void ListBox::SetRows(std::vector<Row> rows) {
  rows_ = std::move(rows);
  marked_ = -1;
  if (resizes_) SetDesiredSize(Width(), HeightFor(std::min(Count(), kMostRowsShown)));
  Redraw();
}

Rect ListBox::Track() const {
  const int right = Width() - (scroll_bar_width_ > kThinBar ? 2 : 1);
  return NewRect(right - scroll_bar_width_, 0, right, Height() - 2);
}

Rect ListBox::ListRect() const {
  const Rect track = Track();
  return scroll_bar_width_ > kThinBar ? NewRect(0, 0, track.Min.X - 2, Height() - 2)
                                      : NewRect(0, 0, track.Min.X, Height() - kMargin);
}

void ListBox::PaintRow(Canvas& canvas, const Row& row, Rect rect, bool marked) const {
  Color ink = style_.foreground;
  if (marked && !no_selection_bar_) {
    const Color bar = active_ ? active_bar_color_ : Gray50;
    canvas.DrawRect(rect, {IsEnabled() ? bar : Gray30});
    ink = marked_text_color_;
  }
  PaintText(canvas, Label(row, rect.W()), rect, TextColor(row.folder ? IceBlue : ink));
}

void ListBox::MouseDown(const MouseEvent& event) {
  if (IsEnabled() && event.Button == MouseButtonLeft) Set(active_, true);
  RowList::MouseDown(event);
}

// A press that slides off the list without dragging the rows still picks its row at the release.
void ListBox::MouseExit(const MouseEvent&) {
  if (!IsMouseDown(MouseButtonLeft) || scroller_.DraggingLines()) Set(active_, false);
}

void ListBox::KeyUp(const KeyboardEvent& event) {
  if (!IsEnabled() || !active_) return;
  if (event.Key == KeyEnter || event.Key == KeyKpEnter) OnKeyEnter.Fire();
  if (event.Key == KeyboardKey::KeyDown) SetSelection(std::min(marked_ + 1, Count() - 1));
  if (event.Key == KeyboardKey::KeyUp) SetSelection(std::max(marked_ - 1, 0));
}

}  // namespace vexo::tovu

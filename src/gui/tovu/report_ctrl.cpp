#include "gui/tovu/report_ctrl.h"

#include <algorithm>

namespace vexo::tovu {

ReportCtrl::ReportCtrl(Window& window, Point position, Size size, bool touch)
    : Widget(window, position, size),
      header_{style_.border_color},
      min_line_height_(FontHeight()),
      line_height_(min_line_height_),
      touch_(touch) {
  style_.background = Gray85;
  style_.foreground = Gray20;
  SetFocusable(true);
  Watch(window.OnMouseMove, [this](const MouseEvent& event) { PointerMoved(event); });
}

void ReportCtrl::AddColumn(std::string heading, int width, HorizontalAlignment align) {
  columns_.push_back({std::move(heading), width, align});
  for (Row& row : rows_) row.cells.emplace_back();
  Redraw();
}

void ReportCtrl::InsertStringItem(int row, Stringlist texts) {
  if (columns_.empty()) return;
  texts.resize(columns_.size());
  rows_.insert(rows_.begin() + Clamp(row, 0, GetItemCount()),
               Row{std::move(texts), style_.foreground, style_.background, bar_color_});
  Redraw();
}

void ReportCtrl::DeleteItem(int row) {
  if (!HasRow(row)) return;
  rows_.erase(rows_.begin() + row);
  Redraw();
}

void ReportCtrl::DeleteAllItems() {
  rows_.clear();
  scroller_.ScrollTo(0);
  Redraw();
}

bool ReportCtrl::HasCell(int row, int column) const {
  return HasRow(row) && column >= 0 && column < std::ssize(columns_);
}

std::string ReportCtrl::GetItemText(int row, int column) const {
  return HasCell(row, column) ? rows_[row].cells[column] : "";
}

void ReportCtrl::SetItemText(int row, int column, std::string text) {
  if (HasCell(row, column)) Set(rows_[row].cells[column], std::move(text));
}

void ReportCtrl::SetItemBarInit(int row, int64_t maximum, int64_t value) {
  SetInRow(row, &Row::bar_max, maximum);
  SetItemBarValue(row, value);
}

int ReportCtrl::GetSelection() const {
  const auto row = std::ranges::find(rows_, true, &Row::selected);
  return row == rows_.end() ? -1 : static_cast<int>(row - rows_.begin());
}

void ReportCtrl::Select(int row) {
  row = std::min(row, GetItemCount() - 1);
  for (int i = 0; i < GetItemCount(); ++i) Set(rows_[i].selected, i == row);
}

void ReportCtrl::Focus(int row) {
  if (rows_.empty()) return;
  row = Clamp(row, 0, GetItemCount() - 1);
  const int overhang = (row + 1) * line_height_ - ListRect().H();
  if (overhang > 0) {
    scroller_.ScrollTo(overhang);
  } else {
    scroller_.ScrollTo(scroller_.LineTop(row) < 0 ? 0 : row * line_height_);
  }
}

int ReportCtrl::GetIndexByMousePosition(Point point) const { return RowAt(point + BodyRect().Min); }

void ReportCtrl::SetFont(FontPtr font) {
  Widget::SetFont(std::move(font));
  min_line_height_ = style_.font->GetFontSize();
  SetLineHeight(line_height_);
}

void ReportCtrl::SetLineHeight(int height) {
  Set(line_height_, std::max(height, min_line_height_));
}

void ReportCtrl::SetRules(bool horizontal, bool vertical) {
  Set(horizontal_rules_, horizontal);
  Set(vertical_rules_, vertical);
}

void ReportCtrl::SetVerticalScrollBar(int width) { Set(scroll_bar_width_, std::max(width, 2)); }

Rect ReportCtrl::BodyRect() const {
  return NewRect(0, header_height_, Width(), std::max(Height(), header_height_));
}

ScrollGeometry ReportCtrl::Geometry() const {
  const Rect list = ListRect();
  return {.view_height = list.H(),
          .line_count = GetItemCount(),
          .line_height = line_height_,
          .track = NewRect(list.Max.X, list.Min.Y, Width() - 1, list.Max.Y),
          .min_thumb_height = 30};
}

int ReportCtrl::RowAt(Point point) const {
  if (!ListRect().Contains(point) || scroller_.DraggingThumb()) return -1;
  return scroller_.LineAt(point.Y - header_height_);
}

MouseEvent ReportCtrl::WithRow(MouseEvent event) const {
  event.Index = RowAt(event.Point);
  if (HasRow(event.Index)) event.TextList = rows_[event.Index].cells;
  event.ScreenPoint = event.Point + WindowPoint();
  event.Point = event.Point - BodyRect().Min;
  return event;
}

void ReportCtrl::MouseEnter(const MouseEvent& event) {
  if (IsEnabled()) OnToolTip.Fire(event);
}

void ReportCtrl::MouseExit(const MouseEvent&) {
  if (!scroller_.DraggingLines()) Set(active_, false);
}

void ReportCtrl::MouseDown(const MouseEvent& event) {
  if (!IsEnabled() || !BodyRect().Contains(event.Point)) return;
  if (event.Button == MouseButtonLeft || event.Button == MouseButtonRight) Set(active_, true);
  if (event.Button != MouseButtonLeft || scroller_.Press(event.Point)) return;
  if (ListRect().Contains(event.Point)) Select(RowAt(event.Point));
}

void ReportCtrl::MouseUp(const MouseEvent& event) {
  scroller_.Release();
  if (!IsMouseOver()) Set(active_, false);
  if (!IsEnabled() || !active_ || !ListRect().Contains(event.Point)) return;
  if (event.Button == MouseButtonLeft) OnReportMouseUpLeft.Fire(WithRow(event));
  if (event.Button == MouseButtonRight) {
    // The row that a context menu acts on shows the mark, beside those that were there.
    const MouseEvent clicked = WithRow(event);
    SetSelection(clicked.Index);
    OnReportMouseUpRight.Fire(clicked);
  }
}

void ReportCtrl::MouseScroll(const MouseEvent& event) {
  if (IsEnabled() && BodyRect().Contains(event.Point)) scroller_.Wheel(event.ScrollY);
}

bool ReportCtrl::DoubleClick(const MouseEvent& event) {
  if (IsEnabled() && BodyRect().Contains(event.Point)) OnReportDClick.Fire(WithRow(event));
  return false;
}

void ReportCtrl::PointerMoved(MouseEvent event) {
  if (!IsEnabled()) return;
  event.Point = event.Point - WindowPoint();
  if (!scroller_.Pressed()) {
    const int row = RowAt(event.Point);
    if (std::exchange(hovered_row_, row) != row) OnHover.Fire(WithRow(event));
  } else if (scroller_.DraggingThumb() || scroller_.DraggingLines()) {
    scroller_.Drag(event.Point);
  } else if (touch_ && active_) {
    const MouseEvent grabbed = WithRow(event);
    scroller_.Drag(event.Point);
    if (scroller_.DraggingLines()) OnReportDragging.Fire(grabbed);
  }
}

}  // namespace vexo::tovu

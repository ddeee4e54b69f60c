#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/tovu/parts/report_bar.h"
#include "gui/tovu/parts/scroller.h"
#include "libs/funcs/lists.h"

namespace vexo::tovu {

/// A table: rows of texts under a strip of headings, each row with its own colours and an optional
/// progress bar. A row or column that does not exist reads as "" and ignores changes.
class ReportCtrl : public Widget {
 public:
  ReportCtrl(Window& window, Point position, Size size, bool touch = false);

  std::string_view CtrlType() const override { return "REPORTCTRL"; }

  /// A width of -1 shares what the fixed columns leave.
  void AddColumn(std::string heading, int width, HorizontalAlignment align = AlignLeft);
  /// For a column that exists.
  void SetColumnWidth(int column, int width) {
    if (column >= 0 && column < std::ssize(columns_)) Set(columns_[column].Width, width);
  }

  /// These two do nothing while there is no column.
  void AddStringItem(Stringlist texts) { InsertStringItem(GetItemCount(), std::move(texts)); }
  void InsertStringItem(int row, Stringlist texts);
  void DeleteItem(int row);
  void DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(rows_.size()); }

  std::string GetItemText(int row, int column) const;
  std::string GetStringItem(int row, int column) const { return GetItemText(row, column); }
  void SetItemText(int row, int column, std::string text);
  void SetStringItem(int row, int column, std::string text) {
    SetItemText(row, column, std::move(text));
  }
  void SetItemBackgroundColor(int row, Color color) { SetInRow(row, &Row::background, color); }
  void SetItemForegroundColor(int row, Color color) { SetInRow(row, &Row::foreground, color); }
  void SetItemBarColor(int row, Color color) { SetInRow(row, &Row::bar_color, color); }
  void SetItemBarValue(int row, int64_t value) { SetInRow(row, &Row::bar_value, value); }
  /// The bar shows while its maximum is above 1.
  void SetItemBarInit(int row, int64_t maximum, int64_t value);

  /// The first selected row, or -1.
  int GetSelection() const;
  /// Selects this row alone: the last one if it lies beyond, none if it is negative.
  void Select(int row);
  /// Adds a row to the selection.
  void SetSelection(int row) { SetInRow(row, &Row::selected, true); }
  void DeselectAll() { Select(-1); }
  /// Scrolls a row into view.
  void Focus(int row);
  /// The row at a point that counts from the corner below the headings, or -1.
  int GetIndexByMousePosition(Point point) const;

  void NoHeader() { Set(header_height_, 0); }
  void NoSelectionBar(bool none) { Set(no_selection_bar_, none); }
  /// Like the foreground and the background, this is for the rows that are added from now on.
  void SetBarColor(Color color) { bar_color_ = color; }
  /// Inverted bars grow from the right edge.
  void SetBarInverted(bool inverted) { Set(bar_inverted_, inverted); }
  void SetFont(FontPtr font) override;
  void SetLineHeight(int height);
  void SetRules(bool horizontal, bool vertical);
  /// In touch mode, dragging the rows scrolls them.
  void SetTouch(bool touch) { touch_ = touch; }
  void SetVerticalScrollBar(int width);

  // All but `OnToolTip` carry the row in `Index` (-1 for none) and its texts in `TextList`.
  Event<MouseEvent> OnReportMouseUpLeft;
  /// Its row is added to the selection first.
  Event<MouseEvent> OnReportMouseUpRight;
  Event<MouseEvent> OnReportDClick;
  /// The rows begin to follow the pointer.
  Event<MouseEvent> OnReportDragging;
  /// Another row is under the pointer.
  Event<MouseEvent> OnHover;
  /// The pointer has entered.
  Event<MouseEvent> OnToolTip;

 private:
  struct Row {
    Stringlist cells;
    Color foreground;
    Color background;
    Color bar_color;
    int64_t bar_max = 0;
    int64_t bar_value = 0;
    bool selected = false;
  };

  bool HasRow(int row) const { return row >= 0 && row < GetItemCount(); }
  bool HasCell(int row, int column) const;
  template <typename T>
  void SetInRow(int row, T Row::*field, T value) {
    if (HasRow(row)) Set(rows_[row].*field, value);
  }

  Rect BodyRect() const;
  Rect ListRect() const { return BodyRect().Contract({3, 0, scroll_bar_width_ + 1, 2}); }
  ScrollGeometry Geometry() const;
  int RowAt(Point point) const;
  MouseEvent WithRow(MouseEvent event) const;

  void MouseEnter(const MouseEvent& event) override;
  void MouseExit(const MouseEvent&) override;
  void MouseDown(const MouseEvent& event) override;
  void MouseUp(const MouseEvent& event) override;
  void MouseScroll(const MouseEvent& event) override;
  bool DoubleClick(const MouseEvent& event) override;
  void PointerMoved(MouseEvent event);

  void Paint(Canvas& canvas) override;
  void PaintRows(Canvas& canvas) const;
  void PaintRow(Canvas& canvas, const Row& row, Rect rect, const std::vector<Rect>& cells) const;
  void PaintBar(Canvas& canvas, const Row& row, Rect rect) const;

  ReportBar header_;
  std::vector<ColItem> columns_;
  std::vector<Row> rows_;
  Scroller scroller_{*this, [this] { return Geometry(); }};
  Color bar_color_ = Gray60;
  int header_height_ = ReportBar::kHeight;
  int min_line_height_;
  int line_height_;
  int scroll_bar_width_ = 2;
  int hovered_row_ = -1;
  bool touch_;
  bool active_ = false;  // Pressed on, and the pointer has not left since.
  bool no_selection_bar_ = false;
  bool bar_inverted_ = false;
  bool horizontal_rules_ = true;
  bool vertical_rules_ = true;
};

}  // namespace vexo::tovu

#pragma once

#include <vector>

#include "gui/tovu/parts/row_list.h"

namespace vexo::tovu {

/// Rows with a slider and a selection bar, which the arrow keys move after a click.
class ListBox : public RowList {
 public:
  ListBox(Window& window, Point position, Size size);

  std::string_view CtrlType() const override { return "LISTCTRL"; }

  /// Does nothing for a row that does not exist.
  void SetSelection(int row);
  /// From now on the height no longer follows the number of rows.
  void NoResize() { resizes_ = false; }
  void NoSelectionBar(bool none) { Set(no_selection_bar_, none); }
  void SetVerticalScrollBar(int width);

  Event<> OnKeyEnter;

 protected:
  /// Replaces the rows; none is marked.
  void SetRows(std::vector<Row> rows);

  Color marked_text_color_ = Gray20;
  Color active_bar_color_ = Gray65;

 private:
  Rect ListRect() const override;
  Rect Track() const override;
  void PaintRow(Canvas& canvas, const Row& row, Rect rect, bool marked) const override;
  void MouseDown(const MouseEvent& event) override;
  void MouseExit(const MouseEvent&) override;
  void KeyUp(const KeyboardEvent& event) override;

  int scroll_bar_width_ = 2;
  bool active_ = false;  // Pressed on, and the pointer has not left since, unless still held.
  bool resizes_ = true;
  bool no_selection_bar_ = false;
};

}  // namespace vexo::tovu

#pragma once

#include <string>
#include <vector>

#include "gui/tovu/parts/scroller.h"
#include "gui/tovu/widget.h"

namespace vexo::tovu {

/// What lists and menus share: scrolling rows of text, of which a press marks one.
class RowList : public Widget {
 public:
  RowList(Window& window, Point position, Size size);

  int Count() const { return static_cast<int>(rows_.size()); }
  /// The current row, or -1. Unlike the mark, it outlasts a press beside the rows.
  int GetSelection() const { return selection_; }
  /// The marked row, or -1.
  int MarkedRow() const { return marked_; }
  /// The text of the marked row, or "".
  std::string GetSelectionString() const { return HasRow(marked_) ? rows_[marked_].text : ""; }
  std::string GetStringSelection() const { return GetSelectionString(); }
  /// Marks the last row with this text, or none, and scrolls to it.
  void SetSelectionString(std::string_view text);
  void SetStringSelection(std::string_view text) { SetSelectionString(text); }
  /// The row at a point of the list, or -1.
  int GetIndexByMousePosition(Point point) const;

  virtual void SetLineHeight(int height) { Set(line_height_, height); }
  /// The line height follows.
  void SetFont(FontPtr font) override;
  /// Text and border take contrasting colours.
  void SetBackgroundColor(Color color) override;

 protected:
  struct Row {
    std::string text;
    bool folder = false;
    bool disabled = false;
    bool divider = false;
  };

  /// Above the first row and below the last.
  static constexpr int kMargin = 4;

  /// Where the rows take the mouse.
  virtual Rect ListRect() const = 0;
  /// Where the slider runs; empty for none.
  virtual Rect Track() const { return {}; }
  virtual void PaintRow(Canvas& canvas, const Row& row, Rect rect, bool marked) const = 0;
  /// The left button went down on the marked row and came up, wherever, without a drag.
  virtual void RowClicked(const MouseEvent& event) = 0;
  /// Whether a held pointer drags the rows wherever it moves in the window, or only over them.
  virtual bool DragsAnywhere() const { return true; }

  bool HasRow(int row) const { return row >= 0 && row < Count(); }
  /// Marks a row, makes it the current one and scrolls to it. With no such row, drops the mark.
  void Mark(int row);
  int HeightFor(int row_count) const { return row_count * line_height_ + 2 * kMargin; }
  /// The row's text as it shows in `width`.
  std::string Label(const Row& row, int width) const;

  void MouseDown(const MouseEvent& event) override;

  std::vector<Row> rows_;
  Scroller scroller_{*this, [this] { return Geometry(); }};
  int marked_ = -1;
  int selection_ = -1;

 private:
  ScrollGeometry Geometry() const;
  void MouseUp(const MouseEvent& event) override;
  void MouseScroll(const MouseEvent& event) override;
  void Paint(Canvas& canvas) override;

  int line_height_;
};

}  // namespace vexo::tovu

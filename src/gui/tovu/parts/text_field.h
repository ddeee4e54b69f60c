#pragma once

#include <string>

#include "gui/tovu/parts/text_buffer.h"
#include "gui/tovu/widget.h"
#include "gui/zunt/ui_timer.h"

namespace vexo::tovu {

/// What the entry fields share: a text with a blinking caret, and a focus of their own.
///
/// The fields stay out of the window's tab order and take their keys from the window. Only the
/// visible, enabled field that got the last press has the focus.
class TextField : public Widget {
 public:
  bool IsEditing() const { return focus_ && IsShown(); }

  void SetEnabled(bool enabled) override;
  void SetVisible(bool visible) override;

 protected:
  static constexpr Color kFocusColor{50.f / 255, 150.f / 255, 1, 1};

  TextField(Window& window, Point position, Size size);

  /// Where the text lies in the field.
  virtual Rect TextArea() const = 0;
  /// A line as it is drawn: one character for each of its own.
  virtual std::u32string Shown(int row) const { return buffer_.Text(row); }

  // These are called only while the field is enabled, and all but the first only with the focus.
  virtual void Pressed(const MouseEvent& event) = 0;
  virtual void Typed(char32_t character) = 0;
  /// Editing keys act when they are released, and at every repeat.
  virtual void KeyHit(const KeyboardEvent& event, bool repeat) = 0;
  /// Whether a press in the field that is released outside it leaves the focus where it is.
  virtual bool KeepsFocusAfterDrag() const { return false; }
  virtual void Blur();

  /// Replaces the text and shows it from its start.
  void Load(std::string_view text);
  /// Shows the caret at once, wherever it has gone.
  void CaretMoved();
  /// Brings the caret into view. A single line scrolls sideways.
  virtual void ScrollToCaret();
  /// Serves Left, Right, Home and End; false for any other key.
  bool MoveAlongLine(KeyboardKey key, bool select);

  /// The left edge of a character, and the first column that does not lie left of `x`.
  int ColumnX(CaretPoint point) const;
  int ColumnAt(int row, int x) const;
  /// The button is held and the pointer has moved far enough for the press not to be a click.
  bool IsDrag(Point point) const;

  void Paint(Canvas& canvas) override;
  virtual void PaintLines(Canvas& canvas) const;
  /// The selection covers the height of `band`; the text is placed at the top or middle of `area`.
  void PaintLine(Canvas& canvas, int row, Rect area, Rect band) const;
  void PaintCaret(Canvas& canvas, int top, int bottom) const;

  TextBuffer buffer_;
  Color selection_color_ = Gray(190.f / 255);
  Color focus_color_ = kFocusColor;

 private:
  void MouseDown(const MouseEvent& event) final;
  void WindowReleased();

  int offset_ = 0;  // The columns that have scrolled out at the left.
  Point press_point_;
  bool pressed_ = false;
  bool focus_ = false;
  bool caret_on_ = false;
  UiTimer blink_{GetDriver()};
};

}  // namespace vexo::tovu

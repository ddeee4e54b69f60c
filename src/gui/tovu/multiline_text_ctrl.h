#pragma once

#include <string>
#include <vector>

#include "gui/tovu/parts/scroller.h"
#include "gui/tovu/parts/text_field.h"

namespace vexo::tovu {

/// The entry field of the settings: one line (`SINGLELINE`), one line of stars (`PASSWORD`), or
/// lines that wrap while they are typed. It has undo, and a copy memory that no other field sees.
class MultilineTextCtrl : public TextField {
 public:
  MultilineTextCtrl(Window& window, Point position, Size size, std::string_view text = "",
                    TextAlign mode = SINGLELINE);

  std::string_view CtrlType() const override { return "TEXTCTRL"; }

  /// Wrapping adds nothing to the text.
  std::string Text() const { return buffer_.GetText(); }
  std::string GetText() const { return Text(); }
  /// Undo cannot go back beyond this.
  void SetText(std::string_view text);

  /// Limits typing, but not pasting or `SetText`. 0 or less means no limit.
  void SetMaxLength(int bytes) { max_bytes_ = bytes; }
  /// The same in characters, for a text that is sent in a character set of one byte each.
  void SetMaxCharacters(int characters) { max_characters_ = characters; }
  /// Typed letters become capitals.
  void SetCapitals(bool capitals) { capitals_ = capitals; }
  /// The width of the slider, at least 2.
  void SetVerticalScrollBar(int width);
  /// The text takes a contrasting colour.
  void SetBackgroundColor(Color color) override;

  /// The user edited the text.
  Event<> OnText;

 private:
  bool Multiline() const { return mode_ == LINEWRAP || mode_ == NOWRAP; }
  int LineHeight() const { return FontHeight() + 4; }
  /// A selection made with the mouse holds the caret, and is what the next edit replaces.
  bool InSelectionMode() const { return mouse_selection_ && buffer_.HasSelection(); }
  Rect TextArea() const override { return Box().Contract(text_margins_); }
  ScrollGeometry Geometry() const;
  std::u32string Shown(int row) const override;
  void ScrollToCaret() override;
  void PaintLines(Canvas& canvas) const override;

  void Pressed(const MouseEvent& event) override;
  void MouseMove(const MouseEvent& event) override;
  void MouseUp(const MouseEvent&) override;
  bool DoubleClick(const MouseEvent& event) override;
  void MouseScroll(const MouseEvent& event) override;
  bool KeepsFocusAfterDrag() const override { return mouse_selection_; }
  void Blur() override;
  CaretPoint PointAt(int row, int x) const { return {row, ColumnAt(row, x - 1)}; }

  // In multiline_text_keys.cpp.
  void Typed(char32_t character) override;
  void KeyHit(const KeyboardEvent& event, bool repeat) override;
  void ShiftKey(KeyboardKey key);
  void ControlKey(KeyboardKey key);
  void PlainKey(KeyboardKey key);
  void MoveByLine(int direction);
  void MoveByPage(int direction);
  void WrapCaretLine();
  void BreakLine();
  void Backspace();
  void Delete();
  void RemoveSelection();
  void Paste();
  void Undo();
  void Edited();

  TextAlign mode_;
  int max_bytes_ = 0;
  int max_characters_ = 0;
  bool capitals_ = false;
  bool mouse_selection_ = false;
  bool selecting_ = false;  // The press that is held began on the text.
  Spacing text_margins_{2, 1, 6, 1};
  int slider_width_ = 2;
  std::vector<Line> memory_;
  std::vector<TextBuffer> undo_;
  Scroller scroller_{*this, [this] { return Geometry(); }};
};

}  // namespace vexo::tovu

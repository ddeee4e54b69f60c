#pragma once

#include <string>

#include "gui/tovu/parts/text_field.h"

namespace vexo::tovu {

/// A plain entry field for one line. Typing replaces the selection.
class TextCtrl : public TextField {
 public:
  TextCtrl(Window& window, Point position, Size size, std::string_view text = "");

  std::string_view CtrlType() const override { return "TEXTCTRL"; }

  std::string Text() const { return buffer_.GetText(); }
  std::string GetText() const { return Text(); }
  /// Line breaks become blanks.
  void SetText(std::string_view text);
  /// Limits how far into the text one can type, not its length. 0 or less means no limit.
  void SetMaxLength(int bytes) { max_bytes_ = bytes; }
  /// The text takes a contrasting colour.
  void SetBackgroundColor(Color color) override;

  /// The user edited the text.
  Event<> OnText;

 private:
  Rect TextArea() const override { return Box().Contract({2, 2, 6, 2}); }
  int BytesBefore(CaretPoint point) const;
  bool Allows(int bytes) const { return max_bytes_ <= 0 || bytes <= max_bytes_; }

  void Pressed(const MouseEvent& event) override;
  void MouseMove(const MouseEvent& event) override;
  bool DoubleClick(const MouseEvent&) override;
  void Typed(char32_t character) override;
  void KeyHit(const KeyboardEvent& event, bool repeat) override;
  void Remove(CaretPoint to);
  void Edited();

  int max_bytes_ = 0;
};

}  // namespace vexo::tovu

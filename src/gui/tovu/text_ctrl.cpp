#include "gui/tovu/text_ctrl.h"

#include "libs/funcs/text.h"

namespace vexo::tovu {

TextCtrl::TextCtrl(Window& window, Point position, Size size, std::string_view text)
    : TextField(window, position, size) {
  focus_color_ = AquaBlue;
  SetText(text);
}

void TextCtrl::SetText(std::string_view text) { Load(ReplaceLineBreaks(text, " ")); }

void TextCtrl::SetBackgroundColor(Color color) {
  Widget::SetBackgroundColor(color);
  SetForegroundColor(ContrastColor(HasLightChannel(color)));
}

int TextCtrl::BytesBefore(CaretPoint point) const {
  return Utf8Length(buffer_.Text(0).substr(0, point.Col));
}

void TextCtrl::Pressed(const MouseEvent& event) {
  buffer_.MoveTo({0, ColumnAt(0, event.Point.X)});
  CaretMoved();
}

void TextCtrl::MouseMove(const MouseEvent& event) {
  if (!IsDrag(event.Point)) return;
  buffer_.MoveTo({0, ColumnAt(0, event.Point.X)}, true);
  CaretMoved();
}

bool TextCtrl::DoubleClick(const MouseEvent&) {
  if (IsEditing()) {
    buffer_.Select({}, {0, buffer_.Length(0)});
    CaretMoved();
  }
  return false;
}

void TextCtrl::Typed(char32_t character) {
  if (!Allows(BytesBefore(buffer_.SelectionStart()) + Utf8Length({&character, 1}))) return;
  buffer_.RemoveSelection();
  buffer_.Insert(character);
  Edited();
}

void TextCtrl::KeyHit(const KeyboardEvent& event, bool /*repeat*/) {
  const bool shift = event.Modifier & ModShift;
  if (event.Key == KeyRight) {
    const CaretPoint tested = shift ? buffer_.AfterCaret() : buffer_.Caret();
    if (Allows(BytesBefore(tested))) MoveAlongLine(KeyRight, shift);
  } else if (shift) {
    if (event.Key == KeyLeft) MoveAlongLine(KeyLeft, true);
  } else if (event.Key == KeyBackspace) {
    Remove(buffer_.BeforeCaret());
  } else if (event.Key == KeyDelete) {
    const CaretPoint next = buffer_.AfterCaret();
    if (buffer_.HasSelection() || next != buffer_.Caret()) Remove(next);
  } else {
    MoveAlongLine(event.Key, false);
  }
}

// A selection goes in place of the character.
void TextCtrl::Remove(CaretPoint to) {
  buffer_.HasSelection() ? buffer_.RemoveSelection() : buffer_.RemoveTo(to);
  Edited();
}

void TextCtrl::Edited() {
  CaretMoved();
  OnText.Fire();
}

}  // namespace vexo::tovu

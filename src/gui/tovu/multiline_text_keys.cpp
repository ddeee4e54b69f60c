#include "gui/tovu/multiline_text_ctrl.h"
#include "gui/tovu/parts/text_fit.h"
#include "libs/funcs/text.h"
#include "platform/platform.h"

namespace vexo::tovu {
namespace {

constexpr std::u32string_view kBreakCharacters = U"- ,.!+=*&><?";

// White space, apart from the blank.
bool IsRefused(char32_t c) {
  constexpr std::u32string_view kSpaces = U"\x85\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
  return c < ' ' || (c >= U'\u2000' && c <= U'\u200A') || kSpaces.find(c) != kSpaces.npos;
}

}  // namespace

void MultilineTextCtrl::Typed(char32_t character) {
  if (IsRefused(character)) return;
  TextBuffer edited = buffer_;
  if (InSelectionMode()) edited.RemoveSelection();
  edited.Insert(capitals_ ? platform::ToUpperCase(character) : character);
  if (max_bytes_ > 0 && edited.ByteCount() > max_bytes_) return;
  if (max_characters_ > 0 && edited.CharacterCount() > max_characters_) return;
  undo_.push_back(std::exchange(buffer_, std::move(edited)));
  mouse_selection_ = false;
  if (Multiline()) WrapCaretLine();
  Edited();
}

void MultilineTextCtrl::WrapCaretLine() {
  const int row = buffer_.Caret().Row;
  std::u32string_view line = buffer_.Text(row);
  if (FittingLength(*style_.font, line, TextArea().W()) == line.size()) return;
  // Breaking again where the line is broken already would only add an empty line.
  if (buffer_.IsWrapped(row)) line.remove_suffix(1);
  const size_t last_break = line.find_last_of(kBreakCharacters);
  if (last_break != line.npos) buffer_.WrapAt(static_cast<int>(last_break) + 1);
}

void MultilineTextCtrl::KeyHit(const KeyboardEvent& event, bool repeat) {
  if (!repeat && event.Key == KeyEscape) return Blur();
  if (!repeat && (event.Key == KeyLeftShift || event.Key == KeyRightShift)) {
    mouse_selection_ = false;
  } else if (event.Modifier & ModShift) {
    ShiftKey(event.Key);
  } else if (event.Modifier & ModControl) {
    ControlKey(event.Key);
  } else if (!InSelectionMode()) {
    mouse_selection_ = false;
    PlainKey(event.Key);
  } else if (event.Key == KeyBackspace || event.Key == KeyDelete) {
    RemoveSelection();
  }
}

void MultilineTextCtrl::ShiftKey(KeyboardKey key) {
  if (MoveAlongLine(key, true)) return;
  if (key != KeyboardKey::KeyUp && key != KeyboardKey::KeyDown) return;
  const auto [row, col] = buffer_.Caret();
  buffer_.MoveTo({key == KeyboardKey::KeyUp ? row - 1 : row + 1, col}, true);
  CaretMoved();
}

void MultilineTextCtrl::ControlKey(KeyboardKey key) {
  if (key == KeyC || key == KeyX) memory_ = buffer_.Selection();
  if (key == KeyX) RemoveSelection();
  if (key == KeyV || key == KeyInsert) Paste();
  if (key == KeyZ) Undo();
}

void MultilineTextCtrl::PlainKey(KeyboardKey key) {
  if (MoveAlongLine(key, false)) return;
  if (key == KeyBackspace) Backspace();
  if (key == KeyDelete) Delete();
  if (!Multiline()) return;
  if (key == KeyEnter) BreakLine();
  if (key == KeyboardKey::KeyUp) MoveByLine(-1);
  if (key == KeyboardKey::KeyDown) MoveByLine(1);
  if (key == KeyPageUp) MoveByPage(-1);
  if (key == KeyPageDown) MoveByPage(1);
}

void MultilineTextCtrl::MoveByLine(int direction) {
  const int row = buffer_.Caret().Row + direction;
  if (row >= 0 && row < buffer_.LineCount()) {
    // In a shorter line the caret stops before the last character.
    buffer_.MoveTo({row, std::min(buffer_.Caret().Col, buffer_.Length(row) - 1)});
  }
  CaretMoved();
}

void MultilineTextCtrl::MoveByPage(int direction) {
  // A page counts the lines of which more than half shows.
  const int page = std::max((TextArea().H() + (LineHeight() - 1) / 2) / LineHeight(), 1);
  const auto [row, col] = buffer_.Caret();
  const int target = row + direction * page;
  buffer_.MoveTo({target < 0 ? row - scroller_.FirstLine() : target, col});
  scroller_.ScrollTo(scroller_.Offset() + direction * page * LineHeight());
  CaretMoved();
}

void MultilineTextCtrl::BreakLine() {
  undo_.push_back(buffer_);
  buffer_.Insert({Line{}, Line{}});
  Edited();
}

void MultilineTextCtrl::Backspace() {
  if (buffer_.Caret() == CaretPoint{}) return;
  if (buffer_.Caret().Col > 0) undo_.push_back(buffer_);
  buffer_.RemoveTo(buffer_.BeforeCaret());

  // Every Backspace also tidies away a blank last line.
  const int last = buffer_.LineCount() - 1;
  if (last > 0 && Trim(ToUtf8(buffer_.Text(last))).empty()) {
    const CaretPoint end{last - 1, buffer_.Length(last - 1)};
    const CaretPoint caret = std::min(buffer_.Caret(), end);
    buffer_.MoveTo(end);
    buffer_.RemoveTo({last, buffer_.Length(last)});
    buffer_.MoveTo(caret);
  }
  Edited();
}

// Never joins two lines.
void MultilineTextCtrl::Delete() {
  if (buffer_.Caret().Col == buffer_.Length(buffer_.Caret().Row)) return;
  if (!buffer_.HasSelection()) buffer_.Select(buffer_.AfterCaret(), buffer_.Caret());
  RemoveSelection();
}

void MultilineTextCtrl::RemoveSelection() {
  undo_.push_back(buffer_);
  buffer_.RemoveSelection();
  mouse_selection_ = false;
  Edited();
}

// The caret stays in front of what is pasted. At the start of a line, that becomes lines of its
// own.
void MultilineTextCtrl::Paste() {
  undo_.push_back(buffer_);
  const CaretPoint caret = buffer_.Caret();
  std::vector<Line> lines = memory_;
  if (Multiline() && caret.Col == 0 && !lines.empty() && !lines.back().Text.empty()) {
    lines.emplace_back();
  }
  buffer_.Insert(std::move(lines));
  buffer_.MoveTo(caret);
  Edited();
}

void MultilineTextCtrl::Undo() {
  if (undo_.empty()) return;
  buffer_ = std::move(undo_.back());
  undo_.pop_back();
  buffer_.MoveTo(buffer_.Caret());
  Edited();
}

void MultilineTextCtrl::Edited() {
  CaretMoved();
  OnText.Fire();
}

}  // namespace vexo::tovu

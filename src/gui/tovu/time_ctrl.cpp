#include "gui/tovu/time_ctrl.h"

#include "gui/tovu/time_texts.h"

namespace vexo::tovu {
namespace {

constexpr int kMaxLength = 7;  // "mm:ss,t"

}  // namespace

TimeCtrl::TimeCtrl(Window& window, Point position, Size size, std::string_view value)
    : TextField(window, position, size) {
  style_.font = GetTheme().DefaultMonospaceFont();
  style_.disabled_foreground = Gray50;
  style_.disabled_border_color = style_.border_color;
  SetValue(value);
}

void TimeCtrl::SetTicks(int64_t ticks) {
  SetValue(show_seconds_ ? SecToStr(ticks) : TsecToTstr(ticks));
}

int64_t TimeCtrl::Ticks() const {
  return show_seconds_ ? StrToSec(buffer_.GetText()) : TstrToTsec(buffer_.GetText());
}

void TimeCtrl::SetValue(std::string_view value) {
  Load(value);
  separators_.clear();
  for (const char32_t c : buffer_.Text(0)) separators_.push_back(c == ':' || c == ',');
  buffer_.MoveTo({0, SkipSeparators(buffer_.Caret().Col, 1)});
}

int TimeCtrl::SkipSeparators(int col, int step) const {
  while (col >= 0 && col < std::ssize(separators_) && separators_[col]) col += step;
  return col;
}

void TimeCtrl::MoveCaret(int col, int step) {
  buffer_.MoveTo({0, SkipSeparators(std::max(SkipSeparators(col, step), 0), 1)});
  CaretMoved();
}

void TimeCtrl::Overwrite(int col, char32_t character) {
  buffer_.Select({0, col}, {0, col + 1});
  buffer_.RemoveSelection();
  buffer_.Insert(character);
}

void TimeCtrl::Pressed(const MouseEvent& event) { MoveCaret(ColumnAt(0, event.Point.X), 1); }

void TimeCtrl::Typed(char32_t character) {
  const int col = buffer_.Caret().Col;
  if (col >= kMaxLength) return;
  Overwrite(col, character);
  MoveCaret(col + 1, 1);
  OnTimeCtrl.Fire();
}

void TimeCtrl::KeyHit(const KeyboardEvent& event, bool repeat) {
  if (repeat) return;
  const int col = buffer_.Caret().Col;
  if (event.Key == KeyLeft) MoveCaret(col - 1, -1);
  if (event.Key == KeyRight && col < kMaxLength) MoveCaret(col + 1, 1);
  if (event.Key == KeyHome) MoveCaret(0, 1);
  if (event.Key == KeyEnd) MoveCaret(buffer_.Length(0), 1);
  if (event.Key == KeyBackspace) Backspace();
}

void TimeCtrl::Backspace() {
  if (const int digit = SkipSeparators(buffer_.Caret().Col - 1, -1); digit >= 0) {
    Overwrite(digit, '0');
    // Right behind a separator, the caret moves on to the digit before that.
    const bool opens_group = SkipSeparators(digit - 1, -1) != digit - 1;
    MoveCaret(opens_group ? digit - 1 : digit, -1);
  }
  OnTimeCtrl.Fire();
}

}  // namespace vexo::tovu

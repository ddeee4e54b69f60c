#pragma once

#include <cstdint>
#include <vector>

#include "gui/tovu/parts/text_field.h"

namespace vexo::tovu {

/// Edits a duration, "mm:ss,t" or "mm:ss". Typing overwrites, and no key changes a separator.
class TimeCtrl : public TextField {
 public:
  TimeCtrl(Window& window, Point position, Size size, std::string_view value = "00:00,0");

  std::string_view CtrlType() const override { return "TIMECTRL"; }

  /// From now on a tick is a second rather than a tenth.
  void ShowSeconds() { show_seconds_ = true; }
  void SetTicks(int64_t ticks);
  int64_t Ticks() const;

  /// The user edited the time.
  Event<> OnTimeCtrl;

 private:
  Rect TextArea() const override { return Box().Contract({4, 2, 4, 2}); }
  void SetValue(std::string_view value);
  /// `col`, or the first column from there in the direction of `step` that holds no separator.
  int SkipSeparators(int col, int step) const;
  void MoveCaret(int col, int step);
  void Overwrite(int col, char32_t character);

  void Pressed(const MouseEvent& event) override;
  void Typed(char32_t character) override;
  void KeyHit(const KeyboardEvent& event, bool repeat) override;
  void Backspace();

  std::vector<bool> separators_;  // By column, in the value as it was set.
  bool show_seconds_ = false;
};

}  // namespace vexo::tovu

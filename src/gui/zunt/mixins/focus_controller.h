#pragma once

#include <cstdint>

#include "gui/zunt/mixins/container.h"

namespace vexo::zunt {

/// Holds the one control of a window that has the keyboard, and moves it in tab order.
class FocusController {
 public:
  explicit FocusController(Container& root) : root_(root) {}

  Control* Focus() const { return focus_.Get(); }
  /// Null clears the focus. Refuses a control that is not focusable or not attached.
  bool SetFocus(Control* control);
  /// Counts every accepted `SetFocus`, also one that changed nothing.
  int64_t SetFocusCount() const { return set_focus_count_; }

  void FocusNext() { SetFocus(NextFocusable(true)); }
  void FocusPrev() { SetFocus(NextFocusable(false)); }

 private:
  Control* NextFocusable(bool forwards) const;

  Container& root_;
  WeakRef<Control> focus_;
  int64_t set_focus_count_ = 0;
};

}  // namespace vexo::zunt

#pragma once

#include <vector>

#include "gui/zunt/mixins/focus_controller.h"

namespace vexo::zunt {

/// Hands a window's keys to the focused control and then to its parents. A Tab that none of them
/// takes moves the focus.
class KeyboardController {
 public:
  /// Subscribes to the key events of `window`.
  KeyboardController(Container& window, FocusController& focus);

 private:
  void KeyDown(const KeyboardEvent& event);
  void KeyUp(const KeyboardEvent& event);
  void KeyPress(const KeyboardEvent& event);
  void KeyStroke(const KeyStrokeEvent& event);
  std::vector<Control*> FocusChain() const;

  FocusController& focus_;
};

}  // namespace vexo::zunt

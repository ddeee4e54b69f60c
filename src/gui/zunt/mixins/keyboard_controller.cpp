#include "gui/zunt/mixins/keyboard_controller.h"

namespace vexo::zunt {

KeyboardController::KeyboardController(Container& window, FocusController& focus) : focus_(focus) {
  window.OnKeyDown([this](const KeyboardEvent& event) { KeyDown(event); });
  window.OnKeyUp([this](const KeyboardEvent& event) { KeyUp(event); });
  window.OnKeyRepeat([this](const KeyboardEvent& event) { KeyPress(event); });
  window.OnKeyStroke([this](const KeyStrokeEvent& event) { KeyStroke(event); });
}

void KeyboardController::KeyDown(const KeyboardEvent& event) {
  for (Control* control : FocusChain()) {
    control->KeyDown(event);
    control->OnKeyDown.Fire(event);
  }
  KeyPress(event);
}

void KeyboardController::KeyUp(const KeyboardEvent& event) {
  for (Control* control : FocusChain()) {
    control->KeyUp(event);
    control->OnKeyUp.Fire(event);
  }
}

void KeyboardController::KeyPress(const KeyboardEvent& event) {
  for (Control* control : FocusChain()) {
    if (control->KeyPress(event)) return;
  }
  if (event.Key == KeyTab) event.Modifier& ModShift ? focus_.FocusPrev() : focus_.FocusNext();
}

void KeyboardController::KeyStroke(const KeyStrokeEvent& event) {
  for (Control* control : FocusChain()) {
    const bool consumed = control->KeyStroke(event);
    control->OnKeyStroke.Fire(event);
    if (consumed) return;
  }
}

// Innermost first, and without the window.
std::vector<Control*> KeyboardController::FocusChain() const {
  std::vector<Control*> chain;
  for (Control* link = focus_.Focus(); link && link->Parent(); link = link->Parent()) {
    chain.push_back(link);
  }
  return chain;
}

}  // namespace vexo::zunt

#include "gui/zunt/drivers/gl/input_translator.h"

#include <cmath>

#include "gui/zunt/drivers/gl/characters.h"
#include "gui/zunt/drivers/gl/opengl.h"
#include "libs/funcs/numbers.h"

namespace vexo::zunt::gl {
namespace {

constexpr Point kPointerOffset{1, 3};  // The widgets' hit areas are drawn up with it.

struct KeyRun {
  int first_code, last_code;
  KeyboardKey first_key;
};

constexpr KeyRun kKeyRuns[] = {
    {GLFW_KEY_SPACE, GLFW_KEY_SPACE, KeySpace},
    {GLFW_KEY_APOSTROPHE, GLFW_KEY_APOSTROPHE, KeyApostrophe},
    {GLFW_KEY_COMMA, GLFW_KEY_9, KeyComma},
    {GLFW_KEY_SEMICOLON, GLFW_KEY_SEMICOLON, KeySemicolon},
    {GLFW_KEY_EQUAL, GLFW_KEY_EQUAL, KeyEqual},
    {GLFW_KEY_A, GLFW_KEY_RIGHT_BRACKET, KeyA},
    {GLFW_KEY_GRAVE_ACCENT, GLFW_KEY_GRAVE_ACCENT, KeyGraveAccent},
    {GLFW_KEY_WORLD_1, GLFW_KEY_WORLD_2, KeyWorld1},
    {GLFW_KEY_ESCAPE, GLFW_KEY_END, KeyEscape},
    {GLFW_KEY_CAPS_LOCK, GLFW_KEY_PAUSE, KeyCapsLock},
    {GLFW_KEY_F1, GLFW_KEY_F12, KeyF1},
    {GLFW_KEY_KP_0, GLFW_KEY_KP_EQUAL, KeyKp0},
    {GLFW_KEY_LEFT_SHIFT, GLFW_KEY_MENU, KeyLeftShift},
};

MouseButton TranslateMouseButton(int glfw_button) {
  switch (glfw_button) {
    case GLFW_MOUSE_BUTTON_LEFT:
      return MouseButtonLeft;
    case GLFW_MOUSE_BUTTON_MIDDLE:
      return MouseButtonMiddle;
    case GLFW_MOUSE_BUTTON_RIGHT:
      return MouseButtonRight;
    default:
      return MouseButtonUnknown;
  }
}

KeyboardModifier TranslateModifiers(int mods) {
  return mods & (ModShift | ModControl | ModAlt | ModSuper);
}

// Leaves the fraction for a later delivery.
int TakeWholeUnits(double& accumulated) {
  const int whole = Truncate<int>(accumulated);
  accumulated -= whole;
  return whole;
}

}  // namespace

KeyboardKey TranslateKeyboardKey(int glfw_key) {
  for (const KeyRun& run : kKeyRuns) {
    if (run.first_code <= glfw_key && glfw_key <= run.last_code) {
      return static_cast<KeyboardKey>(static_cast<int>(run.first_key) + glfw_key - run.first_code);
    }
  }
  return KeyUnknown;
}

void InputTranslator::CursorMoved(double x, double y) {
  {
    const std::lock_guard lock(mutex_);
    cursor_x_ = x;
    cursor_y_ = y;
  }
  Coalesce(pending_move_, &InputTranslator::DeliverMove);
}

void InputTranslator::CursorCrossed(bool entered, double x, double y) {
  Post(entered ? &InputEvents::OnMouseEnter : &InputEvents::OnMouseExit, EventAt(x, y));
}

void InputTranslator::Scrolled(double notches_x, double notches_y) {
  {
    const std::lock_guard lock(mutex_);
    scroll_x_ += kScrollPerNotch * notches_x;
    scroll_y_ += kScrollPerNotch * notches_y;
  }
  Coalesce(pending_scroll_, &InputTranslator::DeliverScroll);
}

void InputTranslator::ButtonChanged(int glfw_button, int action, int mods) {
  const MouseButton button = TranslateMouseButton(glfw_button);
  const bool pressed = action == GLFW_PRESS;
  if (button != MouseButtonUnknown) {
    buttons_ = pressed ? buttons_ | ButtonBit(button) : buttons_ & ~ButtonBit(button);
  }
  MouseEvent event = EventAt(cursor_x_, cursor_y_);
  event.Button = button;
  event.Modifier = TranslateModifiers(mods);
  Post(pressed ? &InputEvents::OnMouseDown : &InputEvents::OnMouseUp, event);
}

void InputTranslator::KeyChanged(int glfw_key, int action, int mods) {
  const auto event = action == GLFW_PRESS    ? &InputEvents::OnKeyDown
                     : action == GLFW_REPEAT ? &InputEvents::OnKeyRepeat
                                             : &InputEvents::OnKeyUp;
  Post(event, KeyboardEvent{TranslateKeyboardKey(glfw_key), TranslateModifiers(mods)});
}

void InputTranslator::CharacterTyped(char32_t character, int mods) {
  if (!IsTypable(character)) return;
  Post(&InputEvents::OnKeyStroke, KeyStrokeEvent{character, TranslateModifiers(mods)});
}

Point InputTranslator::CursorPos() const {
  const std::lock_guard lock(mutex_);
  return {Truncate<int>(std::floor(cursor_x_)), Truncate<int>(std::floor(cursor_y_))};
}

MouseEvent InputTranslator::EventAt(double x, double y) const {
  return {.State = buttons_,
          .Point = {Truncate<int>(x - kPointerOffset.X), Truncate<int>(y - kPointerOffset.Y)}};
}

void InputTranslator::Coalesce(std::optional<MouseEvent>& pending,
                               void (InputTranslator::*deliver)()) {
  std::unique_lock lock(mutex_);
  const bool is_queued = pending.has_value();
  pending = EventAt(cursor_x_, cursor_y_);
  lock.unlock();
  if (!is_queued) ui_queue_.Post(std::bind_front(deliver, shared_from_this()));
}

void InputTranslator::DeliverMove() {
  std::unique_lock lock(mutex_);
  const MouseEvent event = *std::exchange(pending_move_, std::nullopt);
  lock.unlock();
  Fire(&InputEvents::OnMouseMove, event);
}

void InputTranslator::DeliverScroll() {
  std::unique_lock lock(mutex_);
  MouseEvent event = *std::exchange(pending_scroll_, std::nullopt);
  event.ScrollX = TakeWholeUnits(scroll_x_);
  event.ScrollY = TakeWholeUnits(scroll_y_);
  lock.unlock();
  if (event.ScrollX != 0 || event.ScrollY != 0) Fire(&InputEvents::OnMouseScroll, event);
}

}  // namespace vexo::zunt::gl

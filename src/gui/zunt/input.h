#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/zunt/event.h"
#include "gui/zunt/math/geometry.h"

namespace vexo::zunt {

class Window;

/// A button of the mouse.
enum class MouseButton { MouseButtonLeft, MouseButtonMiddle, MouseButtonRight, MouseButtonUnknown };
using enum MouseButton;

/// The set of buttons that are down: one `ButtonBit` each.
using MouseState = unsigned;
constexpr MouseState ButtonBit(MouseButton button) { return 1u << static_cast<int>(button); }

/// The set of modifier keys that are held.
using KeyboardModifier = unsigned;
inline constexpr KeyboardModifier ModNone = 0, ModShift = 1, ModControl = 2, ModAlt = 4,
                                  ModSuper = 8;

/// A key, in the order of the window system's codes. Inside a control, `KeyDown` and `KeyUp` name
/// its methods: write `KeyboardKey::KeyDown` there.
// clang-format off
enum class KeyboardKey {
  KeyUnknown, KeySpace, KeyApostrophe, KeyComma, KeyMinus, KeyPeriod, KeySlash, Key0, Key1, Key2,
  Key3, Key4, Key5, Key6, Key7, Key8, Key9, KeySemicolon, KeyEqual, KeyA, KeyB, KeyC, KeyD, KeyE,
  KeyF, KeyG, KeyH, KeyI, KeyJ, KeyK, KeyL, KeyM, KeyN, KeyO, KeyP, KeyQ, KeyR, KeyS, KeyT, KeyU,
  KeyV, KeyW, KeyX, KeyY, KeyZ, KeyLeftBracket, KeyBackslash, KeyRightBracket, KeyGraveAccent,
  KeyWorld1, KeyWorld2, KeyEscape, KeyEnter, KeyTab, KeyBackspace, KeyInsert, KeyDelete, KeyRight,
  KeyLeft, KeyDown, KeyUp, KeyPageUp, KeyPageDown, KeyHome, KeyEnd, KeyCapsLock, KeyScrollLock,
  KeyNumLock, KeyPrintScreen, KeyPause, KeyF1, KeyF2, KeyF3, KeyF4, KeyF5, KeyF6, KeyF7, KeyF8,
  KeyF9, KeyF10, KeyF11, KeyF12, KeyKp0, KeyKp1, KeyKp2, KeyKp3, KeyKp4, KeyKp5, KeyKp6, KeyKp7,
  KeyKp8, KeyKp9, KeyKpDecimal, KeyKpDivide, KeyKpMultiply, KeyKpSubtract, KeyKpAdd, KeyKpEnter,
  KeyKpEqual, KeyLeftShift, KeyLeftControl, KeyLeftAlt, KeyLeftSuper, KeyRightShift,
  KeyRightControl, KeyRightAlt, KeyRightSuper, KeyMenu, KeyLast, KeyStroke,
};
// clang-format on
using enum KeyboardKey;

/// A key that went down, repeats or went up.
struct KeyboardEvent {
  KeyboardKey Key = KeyUnknown;
  KeyboardModifier Modifier = ModNone;
};

/// One typed character.
struct KeyStrokeEvent {
  char32_t Character = 0;
  KeyboardModifier Modifier = ModNone;
};

/// What `ScrollX` and `ScrollY` count for one notch of the wheel.
inline constexpr int kScrollPerNotch = 20;

/// A mouse event, and the payload of the widgets' own events.
struct MouseEvent {
  MouseButton Button = MouseButtonLeft;
  MouseState State = 0;
  zunt::Point Point;        ///< In the coordinates of the control that receives the event.
  zunt::Point ScreenPoint;  ///< In the window's client area.
  zunt::Point WindowPoint;  ///< Filled by widgets.
  zunt::Window* Window = nullptr;
  int ScrollX = 0;
  int ScrollY = 0;  ///< Positive away from the user.
  KeyboardModifier Modifier = ModNone;

  // The rest is filled by widgets.
  std::string Id;
  std::string Command;
  bool Dragging = false;
  int Index = 0;
  int X = 0;
  int Y = 0;
  bool Checked = false;
  std::string Text;
  std::string Tooltip;
  std::vector<std::string> TextList;
  int64_t Value = 0;
};

/// The input events that a viewport, a window and every control offer. All fire on the UI thread.
struct InputEvents {
  Event<MouseEvent> OnMouseMove;
  Event<MouseEvent> OnMouseEnter;
  Event<MouseEvent> OnMouseExit;
  Event<MouseEvent> OnMouseDown;
  Event<MouseEvent> OnMouseUp;
  Event<MouseEvent> OnMouseScroll;
  Event<KeyboardEvent> OnKeyDown;
  Event<KeyboardEvent> OnKeyUp;
  Event<KeyboardEvent> OnKeyRepeat;
  Event<KeyStrokeEvent> OnKeyStroke;
};

}  // namespace vexo::zunt

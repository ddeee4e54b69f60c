#pragma once

#include <string_view>

namespace vexo::zunt {

/// The toolkit's version.
inline constexpr std::string_view VersionString = "2.0";

/// Where text sits between the left and right edges.
enum class HorizontalAlignment { AlignLeft, AlignCenter, AlignRight };
using enum HorizontalAlignment;

/// Where text sits between the top and bottom edges.
enum class VerticalAlignment { AlignTop, AlignMiddle, AlignBottom };
using enum VerticalAlignment;

/// How a radio box or a meter is arranged.
enum class Alignment { VerticalAlign, HorizontalAlign, LeftAlign, RightAlign, CenterAlign };
using enum Alignment;

/// The axis along which something lies.
enum class Orientation { Vertical, Horizontal };

/// The symbol on a button.
enum class SignType {
  SIGN_NONE,
  SIGN_OPEN,
  SIGN_LEFT,
  SIGN_RIGHT,
  SIGN_UP,
  SIGN_DOWN,
  SIGN_CROSS,
  SIGN_PLAY,
  SIGN_STOP,
  SIGN_PAUSE,
  SIGN_RECORD,
  SIGN_CALENDAR,
};
using enum SignType;

/// The kind of choices that a list stepper offers.
enum class SelectionType { SELECTION_INT, SELECTION_FLOAT, SELECTION_STRING };
using enum SelectionType;

/// How a native window is made: a set of the bits below.
using WindowFlag = unsigned;
inline constexpr WindowFlag WINDOW_FLAG_NONE = 0;
inline constexpr WindowFlag WINDOW_NO_RESIZE = 2;
inline constexpr WindowFlag WINDOW_NO_ICONIFIED = 4;
inline constexpr WindowFlag WINDOW_NO_AUTOICONIFY = 8;
inline constexpr WindowFlag WINDOW_NO_MAXIMIZE = 16;
inline constexpr WindowFlag WINDOW_NO_DECORATION = 32;
inline constexpr WindowFlag WINDOW_NO_FLOATING = 64;
inline constexpr WindowFlag WINDOW_HIDE = 128;

/// The window system's own cursor shapes, by its numbers.
enum class StandardCursor {
  ArrowCursor = 0x36001,
  IBeamCursor,
  CrosshairCursor,
  HandCursor,
  HResizeCursor,
  VResizeCursor,
};
using enum StandardCursor;

}  // namespace vexo::zunt

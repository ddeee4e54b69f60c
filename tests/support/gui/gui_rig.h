#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "gui/zunt/themes/theme.h"
#include "support/gui/headless_driver.h"
#include "support/gui/recording_canvas.h"

namespace vexo::zunt {

void PrintTo(Point point, std::ostream* out);
void PrintTo(Size size, std::ostream* out);
void PrintTo(Rect rect, std::ostream* out);
void PrintTo(Color color, std::ostream* out);

}  // namespace vexo::zunt

namespace vexo::test {

/// The user at one window: works the mouse and the keyboard, in window coordinates, and reads the
/// screen. Every action runs the UI tasks that are due, before and after.
class GuiUser {
 public:
  /// Sits down at the window that was made last.
  explicit GuiUser(HeadlessDriver& driver) : driver_(driver), viewport_(driver.viewports.back()) {}

  HeadlessViewport& Viewport() const { return *viewport_; }
  void Wait(int milliseconds) { driver_.Advance(std::chrono::milliseconds(milliseconds)); }

  /// The middle of a control, or a point of it, in the window.
  zunt::Point Middle(const zunt::Control& control);
  zunt::Point At(const zunt::Control& control, zunt::Point point);
  /// The plus and the minus of a stepper, at its right and its left end.
  zunt::Point Plus(const zunt::Control& stepper);
  zunt::Point Minus(const zunt::Control& stepper);

  void MoveTo(zunt::Point point);
  void Press(zunt::Point point, zunt::MouseButton button = zunt::MouseButtonLeft);
  void Release(zunt::Point point, zunt::MouseButton button = zunt::MouseButtonLeft);
  /// No time passes, so the next click is a double click unless the test waits.
  void Click(zunt::Point point, zunt::MouseButton button = zunt::MouseButtonLeft);
  void Click(const zunt::Control& control) { Click(Middle(control)); }
  /// Clicks the top-most place where exactly this text shows.
  void ClickText(std::string_view text);
  void Drag(zunt::Point from, zunt::Point to, int steps = 4);
  /// Positive is away from the user.
  void Wheel(zunt::Point point, int notches);

  void KeyDown(zunt::KeyboardKey key, zunt::KeyboardModifier modifier = zunt::ModNone);
  void KeyRepeat(zunt::KeyboardKey key, zunt::KeyboardModifier modifier = zunt::ModNone);
  void KeyUp(zunt::KeyboardKey key, zunt::KeyboardModifier modifier = zunt::ModNone);
  /// Presses and releases a key.
  void Key(zunt::KeyboardKey key, zunt::KeyboardModifier modifier = zunt::ModNone);
  /// Sends the characters of a UTF-8 text, without key events.
  void Type(std::string_view text);

  /// The frame on the screen, in drawing order.
  std::vector<Drawn> Drawing();
  /// Its texts, without those that are clipped away.
  std::vector<std::string> Texts();
  /// The top-most of them that equals `text`.
  std::optional<Drawn> FindText(std::string_view text);
  /// The top-most fill at a point; a polygon counts as its bounding box.
  zunt::Color ColorAt(zunt::Point point);

 private:
  template <typename E>
  void Send(zunt::Event<E>& event, const E& payload);
  zunt::MouseEvent Mouse(zunt::MouseButton button = zunt::MouseButtonLeft) const;

  HeadlessDriver& driver_;
  std::shared_ptr<HeadlessViewport> viewport_;
  zunt::MouseState buttons_ = 0;
};

/// A real window with the dark theme, on a driver without a display.
struct HeadlessWindow {
  HeadlessDriver driver;
  zunt::Theme theme = zunt::CreateTheme(driver);
  zunt::WindowPtr window = theme.CreateWindow(800, 600, "test");
};

/// The fixture of the widget tests: a window and its user.
class GuiTest : public testing::Test, public HeadlessWindow, public GuiUser {
 protected:
  GuiTest() : GuiUser(driver) {}
};

}  // namespace vexo::test

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "support/child_process.h"
#include "support/screen/screenshot.h"
#include "support/temp_dir.h"

namespace vexo::test {

struct ScreenOptions {
  int width = 1280, height = 800;
  bool window_manager = false;  ///< Frames, focus by click, size limits and minimising need one.
};

/// A private X server with a mouse and a keyboard. While it lives, it is the display of this
/// process and of the programs that it starts. Without a window manager, keys go to the window
/// under the pointer.
class Screen {
 public:
  using WindowId = unsigned long;
  enum class Button { kLeft = 1, kMiddle, kRight, kWheelUp, kWheelDown };

  explicit Screen(ScreenOptions options = {});
  ~Screen();

  /// The window on show whose title matches the regular expression.
  std::optional<WindowId> FindWindow(const std::string& title) const;

  /// Waits for that window; stops the test if it never shows.
  WindowId WaitForWindow(const std::string& title) const;

  /// Does what brings that window up, and waits for it and its first frame: until then it shows
  /// what lay beneath it, and a click reaches controls not yet laid out.
  WindowId OpenWindow(const std::string& title, const std::function<void()>& open) const;

  /// Where a window's contents are on the screen, without its frame.
  Area AreaOf(WindowId window) const;

  Screenshot Capture() const;
  Screenshot Capture(WindowId window) const;

  // Points are relative to the window's contents.
  void MoveTo(WindowId window, int x, int y) const;
  void Click(WindowId window, int x, int y, Button button = Button::kLeft, int times = 1) const;
  void Drag(WindowId window, int from_x, int from_y, int to_x, int to_y) const;

  /// Clicks there, and waits until the window looks different around the point `watch`: where the
  /// clicked tab lights up, or where a list or a question comes up. A window lays out what a
  /// click has shown before it draws the next frame, so the clicks that follow land on the new
  /// controls however long a loaded machine keeps the program from drawing. A click that changes
  /// nothing there, such as on a tab already chosen, fails the test: the clicks after it could
  /// not be trusted to land.
  void ClickAndWaitForFrame(WindowId window, int x, int y, std::pair<int, int> watch) const;

  /// Presses and releases a key or a chord, by its X name: "Return", "shift+Tab".
  void Press(const std::string& key) const;
  void Type(const std::string& text) const;

  void Resize(WindowId window, int width, int height) const;

  /// Does what the close button in the title bar does.
  void RequestClose(WindowId window) const;

  /// Runs xdotool with these blank-separated words, for all other input.
  void Xdotool(const std::string& words) const;

 private:
  Screenshot Capture(Area area) const;
  /// Waits until the window no longer shows `beneath`, the whole screen before it came.
  void WaitUntilDrawn(WindowId window, const Screenshot& beneath) const;

  ScreenOptions options_;
  TempDir folder_;
  ChildProcess server_;
  std::optional<ChildProcess> window_manager_;
  std::optional<std::string> previous_display_;
};

}  // namespace vexo::test

#pragma once

#include <chrono>
#include <map>
#include <vector>

#include "gui/zunt/mixins/focus_controller.h"

namespace vexo::zunt {

/// A control, and a point in its coordinates.
struct ControlPoint {
  WeakRef<Control> C;
  Point P;
};

using ControlPointList = std::vector<ControlPoint>;

/// The controls under a point of `parent`: the top-most of each level, outermost first.
ControlPointList TopControlsUnder(Point point, const Container& parent);

/// Hands a window's mouse events to the controls under the pointer, makes clicks and double clicks
/// of them, and gives a clicked control the focus. A detached control gets nothing.
class MouseController {
 public:
  /// Subscribes to the mouse events of `window`.
  MouseController(Container& window, FocusController& focus);

 private:
  void Move(const MouseEvent& event);
  void Press(const MouseEvent& event);
  void Release(const MouseEvent& event);
  void Scroll(const MouseEvent& event);

  void UpdatePosition(const MouseEvent& event);
  bool IsDoubleClick(MouseButton button) const;
  static bool Click(Control& control, const MouseEvent& event, bool twice);

  Container& window_;
  FocusController& focus_;
  ControlPointList last_over_;
  std::map<MouseButton, ControlPointList> last_down_;
  std::map<MouseButton, std::chrono::steady_clock::time_point> last_up_time_;
};

}  // namespace vexo::zunt

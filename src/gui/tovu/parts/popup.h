#pragma once

#include <utility>

#include "gui/tovu/widget.h"

namespace vexo::tovu {

/// Where a box of this size lies in the middle of the window.
inline Point CenteredIn(const Window& window, Size size) {
  const Size room = window.GetSize();
  return {(room.W - size.W) / 2, (room.H - size.H) / 2};
}

/// Makes a widget close itself when a mouse button is released anywhere else in the window. The
/// release that opens it does not count. All of its box takes the mouse, children or not.
template <typename Base>
class Popup : public Base {
 public:
  template <typename... Args>
  explicit Popup(Window& window, Args&&... args) : Base(window, std::forward<Args>(args)...) {
    this->Watch(window.OnMouseUp, [this] {
      if (stays_open_) return;
      WindowReleased();
      if (!this->IsMouseOver()) Close();
    });
  }

  /// From now on it stays, like any other widget.
  void DisableDestroy() { stays_open_ = true; }

  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the whole box takes the mouse, children or not.
  bool ContainsPoint(Point point) const override { return Control::ContainsPoint(point); }

  /// It is about to close itself. `Destroy` does not fire this.
  Event<> OnDestroy;

 protected:
  /// Runs at every release in the window, after the controls have had it and before any closing.
  virtual void WindowReleased() {}

  void Close() {
    if (this->Attached()) OnDestroy.Fire();
    this->Destroy();
  }

 private:
  bool stays_open_ = false;
};

}  // namespace vexo::tovu

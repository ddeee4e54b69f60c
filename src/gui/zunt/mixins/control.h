#pragma once

#include <memory>
#include <string_view>

#include "gui/zunt/canvas.h"
#include "gui/zunt/driver.h"
#include "gui/zunt/input.h"

namespace vexo::zunt {

class Container;
class Theme;
class Window;

/// A node of a window's tree: it has a place, paints into a canvas that is kept until it asks for
/// a redraw, and receives input. Used on the UI thread only.
///
/// Its parent owns it. A control that is removed is detached at once and freed after the current
/// UI task, so a handler may remove anything, its own control included.
class Control : public InputEvents {
 public:
  explicit Control(Window& window) : window_(window) {}
  virtual ~Control() = default;

  /// The kind of control, such as "BUTTON".
  virtual std::string_view CtrlType() const { return "NONE"; }

  Window& GetWindow() const { return window_; }
  Theme& GetTheme() const;
  Driver& GetDriver() const;
  Container* Parent() const { return parent_; }
  /// Whether the control is part of a window's live tree.
  bool Attached() const { return attached_; }
  /// Removes the control from its parent. A second call does nothing.
  virtual void Destroy();

  /// The top-left corner, in the parent.
  Point Position() const { return position_; }
  /// The top-left corner, in the window.
  Point WindowPoint() const;
  Size GetSize() const { return size_; }
  /// The control's rectangle in its parent.
  Rect Bounds() const { return CombineToRect(position_, size_); }
  /// The control's rectangle in its own coordinates.
  Rect ClientRect() const { return CombineToRect({}, size_); }
  /// Negative coordinates count as 0.
  virtual void SetPosition(int x, int y);
  /// The parent's layout calls this with the result of `DesiredSize`.
  void SetSize(Size size);
  virtual Size DesiredSize(Size /*min*/, Size max) const { return max; }
  virtual void SetDesiredSize(int /*width*/, int /*height*/) {}
  virtual bool ContainsPoint(Point point) const;

  bool IsVisible() const { return visible_; }
  /// Attached and visible, in a parent that is shown.
  bool IsShown() const;
  /// A hidden control is neither painted nor hit, but keeps its place.
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  virtual void Enable() {}
  virtual void Disable() {}

  bool IsFocusable() const { return focusable_; }
  void SetFocusable(bool focusable) { focusable_ = focusable; }
  bool HasFocus() const;
  bool IsMouseOver() const { return mouse_over_; }
  bool IsMouseDown(MouseButton button) const { return buttons_down_ & ButtonBit(button); }

  /// Ask for a new painting or layout. All requests of one UI task are served together.
  virtual void Redraw();
  virtual void Relayout();
  /// The current drawing, painted anew if need be; none for a control without area.
  CanvasPtr Draw();

  Event<> OnAttach;
  Event<> OnDetach;
  Event<> OnGainedFocus;
  Event<> OnLostFocus;
  Event<MouseEvent> OnClick;
  Event<MouseEvent> OnDoubleClick;

 protected:
  virtual void Paint(Canvas&) {}
  /// Runs when the size changed or a relayout was asked for. It must not ask for another.
  virtual void LayoutChildren() {}

  // Input. Each of these runs just before the event of its name fires; an override need not call
  // the one it replaces. Returning true keeps a click or a key from the controls further out.
  virtual void MouseEnter(const MouseEvent&) {}
  virtual void MouseExit(const MouseEvent&) {}
  virtual void MouseMove(const MouseEvent&) {}
  virtual void MouseDown(const MouseEvent&) {}
  /// Comes wherever the button is released, with the `Point` of the press.
  virtual void MouseUp(const MouseEvent&) {}
  virtual void MouseScroll(const MouseEvent&) {}
  virtual bool Click(const MouseEvent&) { return false; }
  virtual bool DoubleClick(const MouseEvent&) { return false; }
  virtual void KeyDown(const KeyboardEvent&) {}
  virtual void KeyUp(const KeyboardEvent&) {}
  /// A key went down or repeats.
  virtual bool KeyPress(const KeyboardEvent&) { return false; }
  virtual bool KeyStroke(const KeyStrokeEvent&) { return false; }
  virtual void GainedFocus() {}
  virtual void LostFocus() {}

  /// Listens to something that outlives this control, usually the window. The listener is called
  /// only while the control is attached, and goes with it.
  template <typename... Args, typename F>
  void Watch(Event<Args...>& event, F listener) {
    subscriptions_.Add(event.Listen([this, listener](const Args&... args) mutable {
      if (!attached_) return;
      if constexpr (std::is_invocable_v<F&, const Args&...>) {
        listener(args...);
      } else {
        listener();
      }
    }));
  }

  /// Runs `task` after the current UI task, unless the control has been freed by then.
  void Post(Task task);

 private:
  friend class Container;
  friend class FocusController;
  friend class KeyboardController;
  friend class MouseController;
  friend class Window;
  template <typename T>
  friend class WeakRef;

  virtual void Attach();
  virtual void Detach();

  Window& window_;
  Container* parent_ = nullptr;
  Point position_;
  Size size_;
  CanvasPtr canvas_;
  MouseState buttons_down_ = 0;
  bool attached_ = false;
  bool visible_ = true;
  bool focusable_ = false;
  bool mouse_over_ = false;
  bool redraw_requested_ = false;
  bool relayout_requested_ = false;
  bool in_layout_children_ = false;
  Subscriptions subscriptions_;
  std::shared_ptr<void> lifetime_ = std::make_shared<bool>();
};

/// Points at a control until that is freed, and then at nothing. For pop-ups and dialogs, which
/// may close themselves.
template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T& control) : control_(&control), lifetime_(control.Control::lifetime_) {}

  T* Get() const { return lifetime_.expired() ? nullptr : control_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  T* control_ = nullptr;
  std::weak_ptr<void> lifetime_;
};

}  // namespace vexo::zunt

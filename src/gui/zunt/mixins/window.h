#pragma once

#include <memory>
#include <vector>

#include "gui/zunt/mixins/container.h"
#include "gui/zunt/mixins/keyboard_controller.h"
#include "gui/zunt/mixins/mouse_controller.h"

namespace vexo::zunt {

/// The root of a tree of controls, shown in a native window. `Theme::CreateWindow` makes it.
///
/// Its input events see all input, in window coordinates, after the controls have been served.
/// Whatever is requested during one UI task costs one layout and one frame.
class Window final : public Container {
 public:
  Window(Theme& theme, ViewportPtr viewport);
  ~Window() override;

  std::string_view CtrlType() const override { return "WINDOW"; }

  /// Shows or hides the native window and nothing more.
  void Visible(bool visible);
  /// Hiding also detaches the tree, and showing attaches it again.
  void SetVisible(bool visible) override;
  void Restore() { viewport_->Restore(); }

  /// While set, closing only fires `OnClose`, and the owner calls `Destroy`.
  void BlockDestroy(bool block);
  /// What the close button does. `OnClose` fires after the current UI task.
  void Close();
  /// Ends a window whose destruction is blocked; any other is left alone.
  void Destroy() override;

  /// The place on the screen. This and the size keep their last values when the window has closed.
  Point Position() const { return viewport_->Position(); }
  void SetPosition(Point position) { viewport_->SetPosition(position); }
  void SetPosition(int x, int y) override { SetPosition(Point{x, y}); }
  Size GetSize() const { return viewport_->SizeDips(); }
  void SetWindowSize(Size size) { viewport_->SetSizeDips(size); }
  void SetSizeLimits(Size min, Size max) { viewport_->SetSizeLimits(min, max); }

  Point GetCursorPos() const { return viewport_->GetCursorPos(); }
  void SetCursor(CursorPtr cursor) { viewport_->SetCursor(std::move(cursor)); }
  void SetBackgroundBrush(Brush brush);

  Control* Focus() const { return focus_controller_.Focus(); }
  /// Null clears the focus. Refuses a control that is not focusable or not attached.
  bool SetFocus(Control* control) { return focus_controller_.SetFocus(control); }

  void Redraw() override;
  void Relayout() override;

  Event<> OnClose;
  /// Fires when the children have been laid out for the new size.
  Event<> OnResize;

 private:
  friend class Container;
  friend class Control;
  friend struct WindowReleaser;

  void ListenToViewport();
  void RequestUpdate();
  void Update();
  void Paint(Canvas& canvas) override;
  void FreeLater(std::unique_ptr<Control> control);
  void MarkClosed();

  Theme& theme_;
  Driver& driver_;
  ViewportPtr viewport_;
  Brush background_ = DefaultBrush;
  FocusController focus_controller_{*this};
  MouseController mouse_controller_{*this, focus_controller_};
  KeyboardController keyboard_controller_{*this, focus_controller_};
  std::vector<std::unique_ptr<Control>> removed_;
  Subscriptions viewport_subscriptions_;
  bool layout_pending_ = false;
  bool draw_pending_ = false;
  bool update_pending_ = false;
  bool block_destroy_ = false;
  bool closed_ = false;
};

/// Takes a window off the screen at once and frees it after the current UI task.
struct WindowReleaser {
  void operator()(Window* window) const;
};

/// Owns a window. Any handler may drop it, also one of the window's own.
using WindowPtr = std::unique_ptr<Window, WindowReleaser>;

}  // namespace vexo::zunt

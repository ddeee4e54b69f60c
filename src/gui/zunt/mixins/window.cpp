#include "gui/zunt/mixins/window.h"

#include "gui/zunt/themes/theme.h"

namespace vexo::zunt {

Window::Window(Theme& theme, ViewportPtr viewport)
    : Container(*this), theme_(theme), driver_(theme.GetDriver()), viewport_(std::move(viewport)) {
  size_ = GetSize();
  ListenToViewport();
  Attach();
  Relayout();
}

// The controls go first, while the window that they refer to is whole.
Window::~Window() {
  removed_.clear();
  children_.clear();
}

void Window::ListenToViewport() {
  // Input that was queued before the window was hidden or closed is dropped.
  const auto forward = [this]<typename E>(Event<E> InputEvents::*kind) {
    viewport_subscriptions_.Add((*viewport_.*kind).Listen([this, kind](E event) {
      if constexpr (std::is_same_v<E, MouseEvent>) {
        event.Window = this;
        event.ScreenPoint = event.Point;
      }
      if (Attached()) (this->*kind).Fire(event);
    }));
  };
  forward(&InputEvents::OnMouseMove);
  forward(&InputEvents::OnMouseEnter);
  forward(&InputEvents::OnMouseExit);
  forward(&InputEvents::OnMouseDown);
  forward(&InputEvents::OnMouseUp);
  forward(&InputEvents::OnMouseScroll);
  forward(&InputEvents::OnKeyDown);
  forward(&InputEvents::OnKeyUp);
  forward(&InputEvents::OnKeyRepeat);
  forward(&InputEvents::OnKeyStroke);

  viewport_subscriptions_.Add(viewport_->OnResize([this] {
    layout_pending_ = true;
    Update();
    OnResize.Fire();
  }));
  viewport_subscriptions_.Add(viewport_->OnClose([this] {
    if (!block_destroy_) MarkClosed();
    OnClose.Fire();
  }));
}

void Window::Visible(bool visible) { visible ? viewport_->Show() : viewport_->Hide(); }

void Window::SetVisible(bool visible) {
  if (closed_) return;
  if (visible) {
    Attach();
    Relayout();  // What was requested while hidden has been dropped.
  } else {
    Detach();
  }
  Visible(visible);
}

void Window::BlockDestroy(bool block) {
  block_destroy_ = block;
  viewport_->BlockDestroy(block);
}

void Window::Close() {
  if (!block_destroy_) Detach();
  viewport_->Close();
}

void Window::Destroy() {
  if (!block_destroy_) return;
  MarkClosed();
  viewport_->Destroy();
}

// Nothing more is heard from the viewport, not even a second click on the close button.
void Window::MarkClosed() {
  closed_ = true;
  viewport_subscriptions_.Clear();
  Detach();
}

void Window::SetBackgroundBrush(Brush brush) {
  if (std::exchange(background_, brush) != brush) Redraw();
}

void Window::Redraw() {
  draw_pending_ = true;
  RequestUpdate();
}

void Window::Relayout() {
  layout_pending_ = true;
  RequestUpdate();
}

void Window::RequestUpdate() {
  driver_.AssertUIThread();
  if (std::exchange(update_pending_, true)) return;
  Post([this] {
    update_pending_ = false;
    Update();
  });
}

void Window::Update() {
  if (!Attached()) return;
  if (std::exchange(layout_pending_, false)) {
    size_ = GetSize();
    LayoutChildren();
    draw_pending_ = true;
  }
  // A minimised window has no area; its next resize draws it.
  if (!std::exchange(draw_pending_, false) || size_.Area() == 0) return;
  const CanvasPtr canvas = driver_.CreateCanvas(size_);
  Paint(*canvas);
  canvas->Complete();
  viewport_->SetCanvas(canvas);
}

void Window::Paint(Canvas& canvas) {
  if (background_.Color.A > 0) canvas.DrawRect(ClientRect(), background_);
  Container::Paint(canvas);
}

void Window::FreeLater(std::unique_ptr<Control> control) {
  if (removed_.empty()) Post([this] { std::exchange(removed_, {}).clear(); });
  removed_.push_back(std::move(control));
}

void WindowReleaser::operator()(Window* window) const {
  const std::shared_ptr<Window> last_owner(window);
  window->MarkClosed();
  window->viewport_->Destroy();
  window->driver_.Post([last_owner] {});
}

}  // namespace vexo::zunt

#include "gui/zunt/mixins/control.h"

#include "gui/zunt/mixins/window.h"
#include "gui/zunt/themes/theme.h"

namespace vexo::zunt {

Theme& Control::GetTheme() const { return window_.theme_; }

Driver& Control::GetDriver() const { return window_.driver_; }

void Control::Destroy() {
  if (parent_) parent_->RemoveChild(*this);
}

Point Control::WindowPoint() const {
  return parent_ ? parent_->WindowPoint() + position_ : position_;
}

void Control::SetPosition(int x, int y) {
  const Point position = Point{x, y}.Max({});
  if (std::exchange(position_, position) != position && parent_) parent_->Redraw();
}

void Control::SetSize(Size size) {
  size = size.Max(ZeroSize);
  if (size == size_ && !relayout_requested_) return;
  size_ = size;
  relayout_requested_ = false;
  in_layout_children_ = true;
  LayoutChildren();
  in_layout_children_ = false;
  // A request made while the control had no area was never served; it must not hold this one back.
  redraw_requested_ = false;
  Redraw();
}

bool Control::ContainsPoint(Point point) const { return visible_ && ClientRect().Contains(point); }

bool Control::IsShown() const { return attached_ && visible_ && (!parent_ || parent_->IsShown()); }

void Control::SetVisible(bool visible) {
  if (std::exchange(visible_, visible) != visible && parent_) parent_->Redraw();
}

bool Control::HasFocus() const { return window_.Focus() == this; }

void Control::Redraw() {
  GetDriver().AssertUIThread();
  if (std::exchange(redraw_requested_, true)) return;
  if (parent_ && visible_) parent_->Redraw();
}

void Control::Relayout() {
  GetDriver().AssertUIThread();
  if (in_layout_children_) Panic("Cannot call Relayout() while in LayoutChildren");
  relayout_requested_ = true;
  if (parent_) parent_->Relayout();
}

CanvasPtr Control::Draw() {
  if (!attached_) Panic(fmt::format("Attempting to draw a non-attached control {}", CtrlType()));
  if (size_.Area() == 0) return nullptr;
  if (std::exchange(redraw_requested_, false) || !canvas_) {
    canvas_ = GetDriver().CreateCanvas(size_);
    Paint(*canvas_);
    canvas_->Complete();
  }
  return canvas_;
}

void Control::Post(Task task) {
  GetDriver().Post([self = WeakRef(*this), task = std::move(task)] {
    if (self) task();
  });
}

void Control::Attach() {
  if (attached_) Panic("Control already attached");
  attached_ = true;
  OnAttach.Fire();
}

void Control::Detach() {
  if (!std::exchange(attached_, false)) return;
  mouse_over_ = false;
  buttons_down_ = 0;
  if (HasFocus()) window_.SetFocus(nullptr);
  OnDetach.Fire();
}

}  // namespace vexo::zunt

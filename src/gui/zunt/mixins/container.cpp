#include "gui/zunt/mixins/container.h"

#include <algorithm>

#include "gui/zunt/mixins/window.h"

namespace vexo::zunt {

Control& Container::AddChildAt(int index, std::unique_ptr<Control> child) {
  if (index < 0 || index > std::ssize(children_)) {
    Panic(fmt::format("Index {} is out of bounds. Acceptable range: [0 - {}]", index,
                      children_.size()));
  }
  Control& added = **children_.insert(children_.begin() + index, std::move(child));
  added.parent_ = this;
  if (Attached()) added.Attach();
  Relayout();
  return added;
}

void Container::RemoveChild(Control& child) { GetWindow().FreeLater(TakeChild(child)); }

std::unique_ptr<Control> Container::TakeChild(Control& child) {
  const auto entry = std::ranges::find(children_, &child, &std::unique_ptr<Control>::get);
  if (entry == children_.end()) Panic("Child not part of container");
  std::unique_ptr<Control> taken = std::move(*entry);
  children_.erase(entry);
  child.parent_ = nullptr;
  child.Detach();
  Relayout();
  return taken;
}

std::vector<Control*> Container::Children() const {
  std::vector<Control*> children(children_.size());
  std::ranges::transform(children_, children.begin(), &std::unique_ptr<Control>::get);
  return children;
}

bool Container::ContainsPoint(Point point) const {
  return Control::ContainsPoint(point) && std::ranges::any_of(children_, [&](const auto& child) {
           return child->ContainsPoint(point - child->Position());
         });
}

void Container::Paint(Canvas& canvas) {
  for (const auto& child : children_) {
    const CanvasPtr drawing = child->IsVisible() ? child->Draw() : nullptr;
    if (!drawing) continue;
    const ScopedClip clip(canvas, child->Bounds());
    canvas.DrawCanvas(drawing, child->Position());
  }
}

void Container::LayoutChildren() {
  for (Control* child : Children()) child->SetSize(child->DesiredSize(ZeroSize, GetSize()));
}

// The listeners of these two may add and remove children while the walk is under way.

void Container::Attach() {
  Control::Attach();
  for (Control* child : Children()) {
    if (Attached() && child->parent_ == this && !child->Attached()) child->Attach();
  }
}

void Container::Detach() {
  Control::Detach();
  for (Control* child : Children()) {
    if (child->parent_ == this) child->Detach();
  }
}

}  // namespace vexo::zunt

#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "gui/zunt/mixins/control.h"

namespace vexo::zunt {

/// A control that owns other controls. Each child sits at its own position with the size it asks
/// for; the last one is on top. Where no child is, the container lets the mouse through.
class Container : public Control {
 public:
  using Control::Control;

  /// Makes a `T(window, args...)` and adds it on top.
  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    return AddChild(std::make_unique<T>(GetWindow(), std::forward<Args>(args)...));
  }
  template <typename T>
  T& AddChild(std::unique_ptr<T> child) {
    return static_cast<T&>(AddChildAt(static_cast<int>(children_.size()), std::move(child)));
  }
  Control& AddChildAt(int index, std::unique_ptr<Control> child);

  /// Detaches the child now and frees it after the current UI task.
  void RemoveChild(Control& child);
  /// Detaches the child and hands it over, to be added somewhere else in the same window.
  std::unique_ptr<Control> TakeChild(Control& child);

  /// The children as they are now, in paint order.
  std::vector<Control*> Children() const;

  bool ContainsPoint(Point point) const override;

 protected:
  /// Paints the visible children, each clipped to its bounds.
  void Paint(Canvas& canvas) override;
  void LayoutChildren() override;

 private:
  friend class Window;

  void Attach() override;
  void Detach() override;

  std::vector<std::unique_ptr<Control>> children_;
};

}  // namespace vexo::zunt

#pragma once

#include <utility>
#include <vector>

#include "gui/zunt/mixins/window.h"

namespace vexo::tovu {

/// Collects the controls of one notebook page. They belong to the window, and are placed from the
/// page's top-left corner until `Notebook2::AddPage` moves them under its bar.
class NotebookPage {
 public:
  using ControlList = std::vector<zunt::WeakRef<zunt::Control>>;

  explicit NotebookPage(zunt::Window& window) : window_(window) {}

  zunt::Window& GetWindow() const { return window_; }

  /// Makes a `T(window, args...)` in the window and puts it on the page.
  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    T& control = window_.Add<T>(std::forward<Args>(args)...);
    AddControl(control);
    return control;
  }
  /// Puts a child of the window on the page.
  void AddControl(zunt::Control& control) { controls_.emplace_back(control); }

  const ControlList& Controls() const { return controls_; }

 private:
  zunt::Window& window_;
  ControlList controls_;
};

}  // namespace vexo::tovu

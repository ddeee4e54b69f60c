#pragma once

#include <string>
#include <vector>

#include "gui/tovu/notebook_page.h"
#include "gui/tovu/widget.h"

namespace vexo::tovu {

class Notebook2;

/// One tab of a notebook, with its page: controls, or a nested notebook.
struct Tab {
  std::string Name;
  int W = 0;
  zunt::Rect Rect;  ///< In the bar; empty while the tab is shifted out.
  NotebookPage::ControlList Controls;
  WeakRef<Notebook2> SubNotebook;
};

using Tabs = std::vector<Tab>;

/// A bar of tabs that shows the controls of the active one and hides all others. Tabs that do not
/// fit are reached with two shift buttons. Hiding the bar hides its page too.
class Notebook2 : public Widget {
 public:
  Notebook2(Window& window, Point position, Size size, int bar_height);

  std::string_view CtrlType() const override { return "NOTEBOOKBAR"; }

  /// Moves the page's controls under the bar and gives them to the tab of that name, which is made
  /// if need be. The first tab starts active.
  void AddPage(const std::string& name, const NotebookPage& page);
  /// Puts another bar of the same window under this one. Add its pages afterwards.
  void AddNotebook(const std::string& name, Notebook2& notebook);

  /// Fires `OnChanged`, also for the active page and for one that does not exist.
  void SelectPage(int index);
  /// Shows or hides a tab's page without making it the active one.
  void ShowTab(int index, bool show);

  /// -1 and "" without tabs.
  int ActivePage() const { return active_; }
  std::string ActivePageString() const { return HasTab(active_) ? tabs_[active_].Name : ""; }
  int GetActivePage() const { return ActivePage(); }
  std::string GetActivePageString() const { return ActivePageString(); }
  const Tabs& GetPages() const { return tabs_; }

  /// Nested bars follow these two; the controls of the pages stay where they are.
  void SetPosition(int x, int y) override;
  void SetDesiredSize(int width, int height) override;
  void SetVisible(bool visible) override;

  Event<> OnChanged;

 private:
  bool HasTab(int index) const { return index >= 0 && index < std::ssize(tabs_); }
  Point PageOrigin() const { return Position() + Point{0, bar_height_}; }
  Tab& AddTab(const std::string& name);
  void ShowActivePage();

  void LayoutTabs();
  Rect ShiftArea() const;
  Rect ShiftButton(int direction) const;

  void MouseUp(const MouseEvent& event) override;
  void Paint(Canvas& canvas) override;
  void PaintTab(Canvas& canvas, const Tab& tab, bool active) const;
  void PaintShiftButton(Canvas& canvas, int direction) const;

  int bar_height_;
  Tabs tabs_;
  int active_ = -1;
  bool overflows_ = false;
  int shift_ = 0;  // How many tabs are shifted out at the left.
  int max_shift_ = 0;
};

}  // namespace vexo::tovu

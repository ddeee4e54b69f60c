#include "gui/tovu/notebook.h"

#include <algorithm>

namespace vexo::tovu {
namespace {

constexpr int kTabGap = 2;
constexpr int kShiftAreaWidth = 32;
constexpr int kLeft = -1, kRight = 1;

}  // namespace

Notebook2::Notebook2(Window& window, Point position, Size size, int bar_height)
    : Widget(window, position, size), bar_height_(bar_height) {
  style_.background = GetTheme().GetWindowBackgroundColor();
  style_.foreground = GetTheme().GetTextSelectColor();
  style_.horizontal = AlignCenter;
}

void Notebook2::AddPage(const std::string& name, const NotebookPage& page) {
  const auto known = std::ranges::find(tabs_, name, &Tab::Name);
  Tab& tab = known == tabs_.end() ? AddTab(name) : *known;
  for (const WeakRef<Control>& control : page.Controls()) {
    if (!control) continue;
    const Point position = control->Position() + PageOrigin();
    control->SetPosition(position.X, position.Y);
    tab.Controls.push_back(control);
  }
  ShowActivePage();
}

void Notebook2::AddNotebook(const std::string& name, Notebook2& notebook) {
  notebook.SetPosition(PageOrigin().X, PageOrigin().Y);
  AddTab(name).SubNotebook = notebook;
  ShowActivePage();
}

Tab& Notebook2::AddTab(const std::string& name) {
  tabs_.push_back({.Name = name, .W = std::max(TextSize(name).W + 20, 50)});
  active_ = std::max(active_, 0);
  LayoutTabs();
  return tabs_.back();
}

void Notebook2::SelectPage(int index) {
  if (HasTab(index)) {
    Set(active_, index);
    ShowActivePage();
  }
  OnChanged.Fire();
}

void Notebook2::ShowTab(int index, bool show) {
  if (!HasTab(index)) return;
  const Tab& tab = tabs_[index];
  if (tab.SubNotebook) tab.SubNotebook->SetVisible(show);
  for (const WeakRef<Control>& control : tab.Controls) {
    if (control) control->SetVisible(show);
  }
}

void Notebook2::ShowActivePage() {
  for (int index = 0; HasTab(index); ++index) {
    if (index != active_) ShowTab(index, false);
  }
  ShowTab(active_, IsVisible());
}

void Notebook2::SetVisible(bool visible) {
  Widget::SetVisible(visible);
  ShowActivePage();
}

void Notebook2::SetPosition(int x, int y) {
  Widget::SetPosition(x, y);
  for (const Tab& tab : tabs_) {
    if (tab.SubNotebook) tab.SubNotebook->SetPosition(PageOrigin().X, PageOrigin().Y);
  }
}

void Notebook2::SetDesiredSize(int width, int height) {
  Widget::SetDesiredSize(width, height);
  LayoutTabs();
  for (const Tab& tab : tabs_) {
    if (tab.SubNotebook) tab.SubNotebook->SetDesiredSize(width, height);
  }
}

void Notebook2::LayoutTabs() {
  int needed = kTabGap;
  int beyond_edge = 0;
  for (const Tab& tab : tabs_) {
    if (needed >= Width()) ++beyond_edge;
    needed += tab.W + kTabGap;
  }
  overflows_ = needed > Width();
  max_shift_ = overflows_ ? beyond_edge + 1 : 0;
  shift_ = std::clamp(shift_, 0, max_shift_);

  const int limit = overflows_ ? ShiftArea().Min.X : Width();
  const bool at_end = overflows_ && shift_ == max_shift_;
  int x = kTabGap;
  for (int index = 0; HasTab(index); ++index) {
    Tab& tab = tabs_[index];
    // The last shift keeps every remaining tab, so that wide ones cannot push the last out of
    // reach.
    const bool shown = index >= shift_ && (x < limit || at_end);
    tab.Rect = shown ? NewRect(x, 0, x + tab.W, bar_height_) : Rect{};
    if (shown) x += tab.W + kTabGap;
  }
  if (at_end) {
    for (Tab& tab : tabs_) tab.Rect = tab.Rect.Offset({limit - x, 0});
  }
  Redraw();
}

Rect Notebook2::ShiftArea() const {
  return NewRect(Width() - kShiftAreaWidth, 0, Width(), Height() - 1);
}

Rect Notebook2::ShiftButton(int direction) const {
  const int left = Width() - (direction == kLeft ? kShiftAreaWidth : kShiftAreaWidth / 2);
  return NewRect(left, 3, left + 15, Height() - 3);
}

void Notebook2::MouseUp(const MouseEvent& event) {
  if (!IsEnabled() || !IsMouseOver()) return;
  if (overflows_ && ShiftArea().Contains(event.Point)) {
    for (const int direction : {kLeft, kRight}) {
      if (ShiftButton(direction).Contains(event.Point)) shift_ += direction;
    }
    return LayoutTabs();
  }
  // The event keeps the point of the press; a tab is chosen only where it is also released.
  const Point released = event.ScreenPoint - WindowPoint();
  for (int index = 0; HasTab(index); ++index) {
    const Rect tab = tabs_[index].Rect;
    if (tab.Contains(event.Point)) {
      if (tab.Contains(released)) SelectPage(index);
      return;
    }
  }
}

void Notebook2::Paint(Canvas& canvas) {
  canvas.DrawRect(NewRect(0, 0, Width(), bar_height_), {style_.background});
  for (int index = 0; HasTab(index); ++index) {
    if (tabs_[index].Rect.W() > 0) PaintTab(canvas, tabs_[index], index == active_);
  }
  if (overflows_) {
    canvas.DrawRect(ShiftArea(), {style_.background});
    PaintShiftButton(canvas, kLeft);
    PaintShiftButton(canvas, kRight);
  }
  canvas.DrawLine({0, bar_height_ - 1}, {Width() - 1, bar_height_ - 1}, {1, BorderColor()});
}

void Notebook2::PaintTab(Canvas& canvas, const Tab& tab, bool active) const {
  const Theme& theme = GetTheme();
  const Color page = theme.GetWindowBackgroundColor();
  const Rect shape = tab.Rect.Contract({.T = active ? 0 : 3});
  canvas.DrawRoundedRect(shape, style_.rounding, style_.rounding, 0, 0,
                         {1, active ? style_.border_color : BorderColor()},
                         {active ? page : AccentColor(page)});
  PaintText(canvas, tab.Name, shape, active ? style_.foreground : theme.GetTextDeselectColor());
}

void Notebook2::PaintShiftButton(Canvas& canvas, int direction) const {
  const bool at_stop = shift_ == (direction == kLeft ? 0 : max_shift_);
  const Color color =
      at_stop ? style_.disabled_foreground : TextColor(GetTheme().GetForegroundColor());
  canvas.DrawRoundedRect(ShiftButton(direction), 4, {1, color}, {style_.background});
  PaintText(canvas, direction == kLeft ? "<" : ">", ShiftButton(direction), color);
}

}  // namespace vexo::tovu

#include "gui/tovu/menu.h"

#include <algorithm>

namespace vexo::tovu {

Menu::Menu(Window& window, Point position, Size size)
    : Popup(window, position, size),
      highlight_color_(GetTheme().GetSelectColor()),
      highlighted_text_color_(GetTheme().GetTextSelectColor()) {
  style_.background = GetTheme().GetWindowBackgroundColor();
}

void Menu::SetChoices(const Stringlist& texts) {
  for (const std::string& text : texts) rows_.push_back({.text = text});
  FitToEntries();
}

void Menu::DisableChoice(int row) {
  if (HasRow(row)) Set(rows_[row].disabled, true);
}

void Menu::SetDivider(int row) {
  if (HasRow(row)) Set(rows_[row].divider, true);
}

void Menu::SetLineHeight(int height) {
  RowList::SetLineHeight(height);
  FitToEntries();
}

void Menu::SetPosition(int x, int y) {
  RowList::SetPosition(x, y);
  if (Count() > 0) FitToEntries();
}

void Menu::SetSelection(int row) {
  Mark(row);
  if (row == -1) selection_ = -1;
}

void Menu::TriggerSelection(int row) {
  SetSelection(row);
  Post([this] {
    if (Attached()) OnMenu.Fire();
  });
}

void Menu::FitToEntries() {
  const int room = std::max(GetWindow().GetSize().H - WindowPoint().Y, HeightFor(1));
  SetDesiredSize(Width(), std::min(HeightFor(Count()), room));
  Redraw();
}

void Menu::PaintRow(Canvas& canvas, const Row& row, Rect rect, bool marked) const {
  if (marked) Fill(canvas, rect.Contract({.R = 3}), highlight_color_);
  const Rect inner = rect.Contract({.L = 3, .R = 3});
  if (row.divider) {
    const int y = inner.Max.Y;
    canvas.DrawLine({inner.Min.X, y - 1}, {inner.Max.X, y - 1}, {1, Gray50});
    canvas.DrawLine({inner.Min.X, y}, {inner.Max.X, y}, {1, Gray70});
  }
  const Color ink = marked ? highlighted_text_color_ : style_.foreground;
  PaintText(canvas, Label(row, rect.W()), inner, row.disabled ? style_.disabled_foreground : ink);
}

}  // namespace vexo::tovu

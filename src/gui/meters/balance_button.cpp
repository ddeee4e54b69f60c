#include "gui/meters/balance_button.h"

#include <cmath>

#include "libs/funcs/numbers.h"

namespace vexo::meters {

using namespace zunt;

std::string BalanceButton::ValueText() const {
  return tovu::ShortestDecimal(std::abs(Selection()));
}

Rect BalanceButton::RectOf(Area area) const {
  const int box = std::min(Height() - 4, 30);
  const auto between = [&](int left, int right) { return NewRect(left, 2, right, Height() - 2); };
  if (area == Area::kMinus) return between(2, box + 2);
  if (area == Area::kPlus) return between(Width() - box - 2, Width() - 2);
  return between(box + 4, Width() - box - 1);
}

void BalanceButton::PaintBar(Canvas& canvas, Rect value) const {
  const double span = choices_.back() - choices_.front();
  const double share = span > 0 ? std::clamp(Selection() / span, -1.0, 1.0) : 0;
  const int middle = value.Min.X + value.W() / 2;
  const int end = std::max(middle + Truncate<int>(value.W() * share), value.Min.X);
  canvas.DrawRect(NewRect(middle, value.Min.Y, end, value.Max.Y).Canon(), {Gray40});
  canvas.DrawLine({end, 1}, {end, Height() - 1}, {1, TextColor(Gray75)});
}

void BalanceButton::PaintSign(Canvas& canvas, Area button, Color ink) const {
  canvas.DrawText(GetTheme().DefaultFont(), button == Area::kMinus ? "L" : "U", RectOf(button), ink,
                  AlignCenter);
}

}  // namespace vexo::meters

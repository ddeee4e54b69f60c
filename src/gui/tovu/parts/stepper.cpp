#include "gui/tovu/parts/stepper.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace vexo::tovu {
namespace {

constexpr std::chrono::milliseconds kRepeatDelay{500};
constexpr std::chrono::milliseconds kRepeatPeriod{100};

}  // namespace

std::string ShortestDecimal(double value) {
  std::array<char, 400> text;  // The smallest double has 324 decimals.
  char* first = text.data();
  return {first, std::to_chars(first, first + text.size(), value, std::chars_format::fixed).ptr};
}

Stepper::Stepper(Window& window, Point position, Size size, Kind kind)
    : Widget(window, position, AtLeastOneLine(window, size)), kind_(kind) {
  style_.horizontal = AlignCenter;
  // A swipe goes on beyond the stepper's edges.
  Watch(window.OnMouseMove, [this](const MouseEvent& event) {
    if (pressed_ == Area::kValue) Swipe(event.Point - WindowPoint());
  });
  OnDetach([this] { Reset(); });
}

void Stepper::SetEnabled(bool enabled) {
  Widget::SetEnabled(enabled);
  if (!enabled) Reset();
}

void Stepper::Select(int index) {
  if (index >= 0) Set(index_, index);
}

void Stepper::SelectNear(std::span<const double> entries, double value) {
  const auto match = std::ranges::find_if(entries, [value](double entry) {
    return entry == value || std::abs(value - entry) < 1e-6 * std::abs(entry);
  });
  if (match != entries.end()) Select(static_cast<int>(match - entries.begin()));
}

Rect Stepper::RectOf(Area area) const {
  const int button = std::min(Width() / 3 - 4, Height() - 4);
  if (area == Area::kMinus) return NewRect(2, 2, button + 2, Height() - 2);
  if (area == Area::kPlus) return NewRect(Width() - button - 2, 2, Width() - 2, Height() - 2);
  return NewRect(button + 3, 2, Width() - button - 1, Height() - 2);
}

Stepper::Area Stepper::AreaAt(Point point) const {
  for (const Area area : {Area::kPlus, Area::kMinus, Area::kValue}) {
    if (RectOf(area).Contains(point)) return area;
  }
  return Area::kNone;
}

void Stepper::MouseDown(const MouseEvent& event) {
  if (!IsEnabled() || event.Button != MouseButtonLeft) return;
  const Area area = AreaAt(event.Point);
  if (area == Area::kValue && kind_ == Kind::kList && !show_bar_) return;

  pressed_ = area;
  held_ = IsButton(area);
  active_ = active_ || area == Area::kValue;
  press_x_ = event.Point.X;
  press_index_ = Index();
  if (held_ && kind_ == Kind::kRange) {
    repeat_.Repeat(kRepeatDelay, kRepeatPeriod, [this, area] { Step(area); });
  }
  Redraw();
}

void Stepper::MouseUp(const MouseEvent& event) {
  if (event.Button != MouseButtonLeft) return;
  const Area pressed = std::exchange(pressed_, Area::kNone);
  // Straying calls a press on plus off, but never one on minus.
  if (pressed == Area::kMinus || (pressed == Area::kPlus && held_)) Step(pressed);
  LetGo();
  if (!IsMouseOver()) active_ = false;
  Announce();
}

void Stepper::MouseMove(const MouseEvent& event) {
  if (!IsEnabled() || pressed_ == Area::kValue) return;
  Set(hovered_, AreaAt(event.Point));
  if (held_ && IsButton(hovered_) && hovered_ != pressed_) LetGo();
}

void Stepper::MouseExit(const MouseEvent&) {
  hovered_ = Area::kNone;
  LetGo();
  if (pressed_ != Area::kValue) active_ = false;
  if (pressed_ == Area::kNone) Announce();
}

void Stepper::MouseScroll(const MouseEvent& event) {
  if (active_ && event.ScrollY != 0) Step(event.ScrollY > 0 ? Area::kPlus : Area::kMinus);
}

// The width of the value area runs through the whole list once.
void Stepper::Swipe(Point point) {
  if (IsButton(AreaAt(point))) return;
  const int64_t distance = point.X - press_x_;
  if (distance == 0 && kind_ == Kind::kRange) return Select(press_index_);
  const int width = RectOf(Area::kValue).W();
  MoveTo(press_index_ + (width > 0 ? Count() * distance / width : 0));
}

void Stepper::Step(Area button) { MoveTo(Index() + (button == Area::kPlus ? 1 : -1)); }

void Stepper::MoveTo(int64_t index) {
  Select(static_cast<int>(std::clamp<int64_t>(index, 0, std::max(Count() - 1, 0))));
  unannounced_ = true;
}

void Stepper::LetGo() {
  held_ = false;
  repeat_.Stop();
  Redraw();
}

void Stepper::Announce() {
  if (!std::exchange(unannounced_, false)) return;
  active_ = false;
  changed_.Fire();
}

void Stepper::Reset() {
  hovered_ = pressed_ = Area::kNone;
  active_ = unannounced_ = false;
  LetGo();
}

void Stepper::Paint(Canvas& canvas) {
  PaintBackground(canvas);

  const Rect value = RectOf(Area::kValue);
  if (show_bar_ && Count() > 0 && value.W() > 0) PaintBar(canvas, value);
  PaintText(canvas, ValueText(), value, TextColor());

  PaintButton(canvas, Area::kMinus);
  PaintButton(canvas, Area::kPlus);
  Outline(canvas, Box(), active_ && show_bar_ ? AquaBlue : BorderColor());
}

void Stepper::PaintBar(Canvas& canvas, Rect value) const {
  const int length = static_cast<int>(int64_t{value.W()} * (Index() + 1) / Count());
  canvas.DrawRect(CombineToRect(value.Min, {length, value.H()}), {IsEnabled() ? Gray40 : Gray25});
}

void Stepper::PaintButton(Canvas& canvas, Area button) const {
  const bool range = kind_ == Kind::kRange;
  Color outline = range ? BorderColor() : style_.border_color;
  Color fill = range && IsEnabled() ? Gray20 : Gray25;
  Color ink = TextColor();
  if (held_ && pressed_ == button) {
    outline = ink = GetTheme().GetHighLightColor();
    fill = Gray60;
  } else if (hovered_ == button) {
    fill = Gray35;
  }

  canvas.DrawRoundedRect(RectOf(button), style_.rounding, {1, outline}, {fill});
  PaintSign(canvas, button, ink);
}

void Stepper::PaintSign(Canvas& canvas, Area button, Color ink) const {
  const FontPtr font =
      GetTheme().GetFont(BuiltinFont::DefaultFont, std::max(static_cast<int>(Height() / 1.4), 1));
  canvas.DrawText(font, button == Area::kMinus ? "—" : "+", RectOf(button), ink, AlignCenter);
}

}  // namespace vexo::tovu

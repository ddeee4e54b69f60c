#include "gui/meters/plan_ctrl.h"

namespace vexo::meters {
namespace {

using namespace zunt;

constexpr std::string_view kDayNames[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};

/// Returns whether the frame changed.
bool UpdateFrame(bool& framed, ptrdiff_t marked, int cells) {
  if (marked != 0 && marked != cells) return false;
  return std::exchange(framed, marked == cells) != framed;
}

}  // namespace

PlanCtrl::PlanCtrl(Window& window, Point position, double scale)
    : tovu::Widget(window, position, {}), side_(std::max(static_cast<int>(20 * scale), 1)) {
  SetDesiredSize((kDaysPerWeek + 1) * side_, (kHoursPerDay + 1) * side_);
  style_.foreground = Gray30;
  style_.background = Gray85;
  style_.border_color = Gray90;
  style_.disabled_foreground = style_.disabled_border_color = Gray50;
  style_.horizontal = AlignCenter;
}

void PlanCtrl::SetData(const Plan& plan) {
  plan_ = plan;
  day_framed_ = {};  // They belonged to another plan.
  hour_framed_ = {};
  UpdateFrames();
}

void PlanCtrl::FillWith(bool marked) {
  for (auto& day : plan_) day.fill(marked);
  UpdateFrames();
}

void PlanCtrl::Toggle(Cell cell) {
  if (cell.hour < 0) {
    plan_[cell.day].fill(!day_framed_[cell.day]);
  } else if (cell.day < 0) {
    for (auto& day : plan_) day[cell.hour] = !hour_framed_[cell.hour];
  } else {
    plan_[cell.day][cell.hour] = !plan_[cell.day][cell.hour];
  }
  const Changed changed = UpdateFrames();
  if (cell.day < 0 || cell.hour < 0) return;

  // For the service engineer, on the standard output; a cell's frames can change only with it.
  const int column = cell.day + 1, row = cell.hour + 1;
  if (changed.days) {
    fmt::print("{} hour: {} {}\n", day_framed_[cell.day] ? "onV -  day: 0" : "offV - day: 0", row,
               day_framed_[cell.day]);
  }
  if (changed.hours) {
    fmt::print("{} day: {} hour: 0 true\n", hour_framed_[cell.hour] ? "onH - " : "offH -", column);
  }
  const ptrdiff_t day_marked = MarkedInDay(cell.day), hour_marked = MarkedInHour(cell.hour);
  fmt::print("========================\n");
  fmt::print("onH -  day  on : {} tot: {}\n", cell.hour, hour_marked);
  fmt::print("onV -  hour on : {} tot: {}\n", column, day_marked);
  fmt::print("offH - day off : {} tot: {}\n", cell.hour, kDaysPerWeek - hour_marked);
  fmt::print("offV - hour off: {} tot: {}\n", column, kHoursPerDay - day_marked);
  fmt::print("------------------------\n");
  std::fflush(stdout);
}

ptrdiff_t PlanCtrl::MarkedInDay(int day) const { return std::ranges::count(plan_[day], true); }

ptrdiff_t PlanCtrl::MarkedInHour(int hour) const {
  return std::ranges::count_if(plan_, [&](const auto& day) { return day[hour]; });
}

PlanCtrl::Changed PlanCtrl::UpdateFrames() {
  Changed changed;
  for (int day = 0; day < kDaysPerWeek; ++day) {
    changed.days |= UpdateFrame(day_framed_[day], MarkedInDay(day), kHoursPerDay);
  }
  for (int hour = 0; hour < kHoursPerDay; ++hour) {
    changed.hours |= UpdateFrame(hour_framed_[hour], MarkedInHour(hour), kDaysPerWeek);
  }
  Redraw();
  return changed;
}

std::optional<PlanCtrl::Cell> PlanCtrl::CellAt(Point point) const {
  const bool on_a_line = point.X % side_ == 0 || point.Y % side_ == 0;
  const Cell cell = {point.X / side_ - 1, point.Y / side_ - 1};
  if (on_a_line || !Box().Contains(point) || (cell.day < 0 && cell.hour < 0)) return std::nullopt;
  return cell;
}

Rect PlanCtrl::RectOf(Cell cell, int margin) const {
  return CombineToRect({(cell.day + 1) * side_, (cell.hour + 1) * side_}, {side_, side_})
      .Contract({margin, margin, margin, margin});
}

void PlanCtrl::MouseUp(const MouseEvent& event) {
  const std::optional<Cell> cell = CellAt(event.Point);
  if (!std::exchange(pressed_, false) || !IsEnabled() || !cell) return;
  Toggle(*cell);
  OnPlan.Fire();
}

void PlanCtrl::Paint(Canvas& canvas) {
  // A disabled grid's marks blend into its background.
  const Color window_color = GetTheme().GetWindowBackgroundColor();
  Fill(canvas, Box(), IsEnabled() ? style_.background : window_color);
  for (int day = 0; day < kDaysPerWeek; ++day) {
    PaintHeading(canvas, {day, -1}, kDayNames[day], day_framed_[day]);
    const int x = (day + 1) * side_;
    canvas.DrawRect(NewRect(x, 0, x + 1, Height()), {Gray50});
  }
  for (int hour = 0; hour < kHoursPerDay; ++hour) {
    PaintHeading(canvas, {-1, hour}, std::to_string(hour), hour_framed_[hour]);
    const int y = (hour + 1) * side_;
    canvas.DrawRect(NewRect(0, y, Width(), y + 1), {Gray50});
    for (int day = 0; day < kDaysPerWeek && IsEnabled(); ++day) {
      if (plan_[day][hour]) canvas.DrawRect(RectOf({day, hour}, 4), {Gray30});
    }
  }
  PaintBorder(canvas);
}

void PlanCtrl::PaintHeading(Canvas& canvas, Cell cell, std::string_view text, bool framed) const {
  PaintText(canvas, text, RectOf(cell, 4), TextColor());
  if (!framed) return;
  canvas.DrawRoundedRect(RectOf(cell, 1), 0, {1, IsEnabled() ? Green50 : Gray50}, TransparentBrush);
}

}  // namespace vexo::meters

#include "gui/tovu/parts/grid.h"

#include <array>

namespace vexo::tovu {

using namespace zunt;

namespace {

constexpr int kSpace = 3;
constexpr float kRounding = 4;
constexpr std::array kWeekdays{"Mon", "Tue", "Wed", " Thu", " Fri", "Sat", "Sun"};

}  // namespace

void Grid::PopulateMonth(std::chrono::year_month month, Date marked) {
  month_ = month;
  marked_ = marked;
}

Rect Grid::CellRect(int cell) const {
  const int index = cell + kDaysPerWeek;
  const Point offset{index % kDaysPerWeek * (cell_size_.W + kSpace),
                     index / kDaysPerWeek * (cell_size_.H + kSpace)};
  return CombineToRect(position_ + offset, cell_size_);
}

Date Grid::DateOf(int cell) const { return AddDays(month_ / 1, cell - Weekday(month_ / 1)); }

std::optional<Date> Grid::DayAt(Point point) const {
  for (int cell = 0; cell < kDayCells; ++cell) {
    if (CellRect(cell).Contains(point) && InMonth(DateOf(cell))) return DateOf(cell);
  }
  return std::nullopt;
}

void Grid::Draw(Canvas& canvas) const {
  const auto draw = [&](int cell, std::string_view text, Color fill, Color color) {
    canvas.DrawRoundedRect(CellRect(cell), kRounding, TransparentPen, {fill});
    canvas.DrawText(font_, text, CellRect(cell), color, AlignCenter);
  };
  for (int day = 0; day < kDaysPerWeek; ++day) {
    draw(day - kDaysPerWeek, kWeekdays[day], Gray20, Gray85);
  }
  for (int cell = 0; cell < kDayCells; ++cell) {
    const Date date = DateOf(cell);
    const std::string number = std::to_string(unsigned{date.day()});
    if (!InMonth(date)) {
      draw(cell, number, Gray20, Gray45);
    } else if (date == marked_) {
      draw(cell, number, IceBlue, Gray15);
    } else {
      draw(cell, number, Gray20, Gray85);
    }
  }
}

}  // namespace vexo::tovu

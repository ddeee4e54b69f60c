#pragma once

#include <chrono>
#include <optional>

#include "gui/zunt/canvas.h"
#include "libs/funcs/clock.h"

namespace vexo::tovu {

/// The calendar of one month: a row of weekday names, Monday first, over six weeks in which the
/// days of the neighbouring months are greyed.
class Grid {
 public:
  Grid(zunt::Point position, zunt::Size cell_size, zunt::FontPtr font)
      : position_(position), cell_size_(cell_size), font_(std::move(font)) {}

  /// `marked` is highlighted if it lies in the month.
  void PopulateMonth(std::chrono::year_month month, Date marked);
  /// The day of the month that is shown at this point, if any.
  std::optional<Date> DayAt(zunt::Point point) const;
  void Draw(zunt::Canvas& canvas) const;

 private:
  static constexpr int kDayCells = 6 * kDaysPerWeek;

  /// Cells count row by row from the first day; the weekday names are -7 to -1.
  zunt::Rect CellRect(int cell) const;
  Date DateOf(int cell) const;
  bool InMonth(Date date) const { return date.year() / date.month() == month_; }

  zunt::Point position_;
  zunt::Size cell_size_;
  zunt::FontPtr font_;
  std::chrono::year_month month_{};
  Date marked_{};
};

}  // namespace vexo::tovu

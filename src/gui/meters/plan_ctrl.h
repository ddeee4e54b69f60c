#pragma once

#include <array>
#include <optional>

#include "gui/tovu/widget.h"
#include "libs/funcs/clock.h"

namespace vexo::meters {

/// Edits a weekly plan: a column for each day and a row for each hour. A click on a cell toggles
/// it; a click on a heading sets its whole day or hour. A heading gets a frame when all of its
/// cells are marked, and keeps it until none is.
class PlanCtrl final : public tovu::Widget {
 public:
  /// By day (0 is Monday) and hour.
  using Plan = std::array<std::array<bool, kHoursPerDay>, kDaysPerWeek>;

  PlanCtrl(zunt::Window& window, zunt::Point position, double scale);

  std::string_view CtrlType() const override { return "PLANCTRL"; }

  const Plan& GetData() const { return plan_; }
  void SetData(const Plan& plan);
  void SetAll() { FillWith(true); }
  void Reset() { FillWith(false); }

  /// The user has changed the plan.
  zunt::Event<> OnPlan;

 private:
  /// Day or hour -1 is a heading.
  struct Cell {
    int day, hour;
  };

  void FillWith(bool marked);
  /// A click on an hour cell also writes the counts of its day and hour to the standard output.
  void Toggle(Cell cell);
  ptrdiff_t MarkedInDay(int day) const;
  ptrdiff_t MarkedInHour(int hour) const;
  /// Whether a day's or an hour's frame came or went.
  struct Changed {
    bool days = false, hours = false;
  };
  Changed UpdateFrames();
  std::optional<Cell> CellAt(zunt::Point point) const;
  zunt::Rect RectOf(Cell cell, int margin) const;

  void MouseDown(const zunt::MouseEvent&) override { pressed_ = true; }
  void MouseExit(const zunt::MouseEvent&) override { pressed_ = false; }
  void MouseUp(const zunt::MouseEvent& event) override;
  void Paint(zunt::Canvas& canvas) override;
  void PaintHeading(zunt::Canvas& canvas, Cell cell, std::string_view text, bool framed) const;

  const int side_;
  Plan plan_ = {};
  std::array<bool, kDaysPerWeek> day_framed_ = {};
  std::array<bool, kHoursPerDay> hour_framed_ = {};
  bool pressed_ = false;
};

}  // namespace vexo::meters

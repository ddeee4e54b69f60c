#pragma once

#include <string>

#include "gui/tovu/parts/grid.h"
#include "gui/tovu/parts/popup.h"
#include "gui/zunt/ui_timer.h"
#include "libs/funcs/clock.h"

namespace vexo::tovu {

class ChoiceButton;
class ChoiceSelector;
class DisplayCtrl;

/// "December 13, 2026".
std::string DateText(Date date);

/// A pop-up calendar in which one day is picked. A moment after the click it fires `OnDate` and
/// then `OnDestroy`, whose listener destroys it.
class DatePicker : public Popup<Composite> {
 public:
  /// A size of 0 x 0 gives the size at which the calendar just fits.
  DatePicker(Window& window, Point position, Size size, const Clock& clock);

  std::string_view CtrlType() const override { return "DATEPICKER"; }

  /// After a click on a day, the midnight at which that day begins.
  LocalTime GetDate() const { return selected_; }

  /// `Value` holds `GetDate` in Unix seconds.
  Event<MouseEvent> OnDate;

 private:
  void AddControls();
  void ShowToday();
  void ShowMonth(std::chrono::year_month month);
  LocalTime Midnight(Date date) const;

  bool Click(const MouseEvent& event) override;
  bool DoubleClick(const MouseEvent& event) override { return Click(event); }
  void Paint(Canvas& canvas) override;

  const Clock& clock_;
  Grid grid_;
  DisplayCtrl* date_display_ = nullptr;
  ChoiceSelector* month_choice_ = nullptr;
  ChoiceButton* year_choice_ = nullptr;
  Date today_{};
  std::chrono::year_month month_{};
  LocalTime selected_;
  UiTimer report_{GetDriver()};
};

}  // namespace vexo::tovu

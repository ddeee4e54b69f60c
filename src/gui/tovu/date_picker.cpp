#include "gui/tovu/date_picker.h"

#include <array>

#include "gui/tovu/button.h"
#include "gui/tovu/choice_button.h"
#include "gui/tovu/choice_selector.h"
#include "gui/tovu/display_ctrl.h"

namespace vexo::tovu {
namespace {

constexpr Size kDefaultSize{276, 342};
constexpr int kControlHeight = 24;
// Long enough to see which day was hit.
constexpr std::chrono::milliseconds kReportDelay{100};

using MonthNames = std::array<const char*, 12>;

constexpr MonthNames kEnglishMonths{"January",   "February", "March",    "April",
                                    "May",       "June",     "July",     "August",
                                    "September", "October",  "November", "December"};

// The month chooser has always spelt the first two this way.
constexpr MonthNames kMonths = [] {
  MonthNames names = kEnglishMonths;
  names[0] = "Januari";
  names[1] = "Februari";
  return names;
}();

const char* NameOf(std::chrono::month month, const MonthNames& names) {
  return names[unsigned{month} - 1];
}

}  // namespace

std::string DateText(Date date) {
  return fmt::format("{} {}, {}", NameOf(date.month(), kEnglishMonths), unsigned{date.day()},
                     int{date.year()});
}

DatePicker::DatePicker(Window& window, Point position, Size size, const Clock& clock)
    : Popup(window, position, size == ZeroSize ? kDefaultSize : size),
      clock_(clock),
      grid_({10, 70}, {34, 30}, style_.font) {
  style_.background = Gray15;
  AddControls();
  ShowToday();
}

void DatePicker::AddControls() {
  date_display_ = &Add<DisplayCtrl>(Point{10, 10}, Size{Width() - 20, kControlHeight});
  date_display_->SetHorizontalAlignment(AlignCenter);
  date_display_->SetVerticalAlignment(AlignMiddle);

  const Size chooser_size{Width() / 2 - 11, kControlHeight};
  month_choice_ = &Add<ChoiceSelector>(Point{10, 40}, chooser_size, SELECTION_STRING);
  month_choice_->SetStringChoices(Stringlist(kMonths.begin(), kMonths.end()));
  month_choice_->DisableProgress(true);
  month_choice_->OnChoiceSelector(
      [this] { ShowMonth(month_.year() / (month_choice_->GetSelection() + 1)); });

  year_choice_ = &Add<ChoiceButton>(Point{Width() / 2 + 1, 40}, chooser_size);
  year_choice_->SetStepRange(2001, 2050, 1);
  year_choice_->DisableProgress(true);
  year_choice_->OnChoiceButton([this] {
    ShowMonth(std::chrono::year(static_cast<int>(year_choice_->GetSelection())) / month_.month());
  });

  auto& now = Add<Button>(Point{Width() / 2 - 20, Height() - 30}, Size{40, kControlHeight}, "now");
  now.OnButton([this] { ShowToday(); });
}

void DatePicker::ShowToday() {
  const LocalTime now = clock_.Local();
  today_ = now.GetDate();
  ShowMonth(today_.year() / today_.month());
  selected_ = now;
  month_choice_->SetStringSelection(NameOf(today_.month(), kMonths));
  year_choice_->SetSelection(now.year);
  date_display_->SetText(DateText(today_));
}

void DatePicker::ShowMonth(std::chrono::year_month month) {
  month_ = month;
  selected_ = Midnight(month / std::chrono::last);
  grid_.PopulateMonth(month, today_);
  Redraw();
}

LocalTime DatePicker::Midnight(Date date) const {
  LocalTime midnight{int{date.year()}, static_cast<int>(unsigned{date.month()}),
                     static_cast<int>(unsigned{date.day()})};
  // The zone's offset depends on the moment, which depends on the offset: the second guess is
  // right.
  for (int guess = 0; guess < 2; ++guess) {
    midnight.utc_offset_seconds = clock_.ToLocal(midnight.Moment()).utc_offset_seconds;
  }
  return midnight;
}

bool DatePicker::Click(const MouseEvent& event) {
  // Mouse events lie three pixels above the pointer, which matters between rows this close.
  const std::optional<Date> day = grid_.DayAt(event.Point + Point{0, 3});
  if (!day) return false;
  selected_ = Midnight(*day);
  grid_.PopulateMonth(month_, *day);
  Redraw();
  date_display_->SetText(
      fmt::format("{} {},  {}", NameOf(day->month(), kMonths), selected_.day, selected_.year));

  report_.Start(kReportDelay, [this, picked = event]() mutable {
    picked.Value = std::chrono::system_clock::to_time_t(selected_.Moment());
    if (Attached()) OnDate.Fire(picked);
    if (Attached()) OnDestroy.Fire();
  });
  return false;
}

void DatePicker::Paint(Canvas& canvas) {
  PaintBackground(canvas);
  Container::Paint(canvas);
  PaintBorder(canvas);
  grid_.Draw(canvas);
}

}  // namespace vexo::tovu

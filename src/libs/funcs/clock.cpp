#include "libs/funcs/clock.h"

#include "platform/platform.h"

namespace vexo {

using namespace std::chrono;

int Weekday(Date date) { return static_cast<int>(weekday(sys_days(date)).iso_encoding()) - 1; }

int IsoWeek(Date date) {
  const Date thursday = AddDays(date, 3 - Weekday(date));
  const days into_year = sys_days(thursday) - sys_days(thursday.year() / January / 1);
  return static_cast<int>(into_year.count() / kDaysPerWeek) + 1;
}

Date AddDays(Date date, int count) { return sys_days(date) + days(count); }

LocalTime LocalTime::At(system_clock::time_point moment, int utc_offset_seconds) {
  const auto local = floor<milliseconds>(moment) + seconds(utc_offset_seconds);
  const Date date = floor<days>(local);
  const hh_mm_ss time(local - sys_days(date));
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          static_cast<int>(time.seconds().count()),
          static_cast<int>(time.subseconds().count()),
          utc_offset_seconds};
}

system_clock::time_point LocalTime::Moment() const {
  return sys_days(GetDate()) + seconds(SecondOfDay() - utc_offset_seconds) +
         milliseconds(millisecond);
}

Date LocalTime::GetDate() const { return std::chrono::year(year) / month / day; }

system_clock::time_point SystemClock::Now() const { return system_clock::now(); }

LocalTime SystemClock::ToLocal(system_clock::time_point moment) const {
  return LocalTime::At(moment, platform::UtcOffsetSeconds(system_clock::to_time_t(moment)));
}

steady_clock::time_point SystemClock::Steady() const { return steady_clock::now(); }

}  // namespace vexo

#pragma once

#include <chrono>

namespace vexo {

inline constexpr int kDaysPerWeek = 7;
inline constexpr int kHoursPerDay = 24;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerDay = kHoursPerDay * kSecondsPerHour;

using Date = std::chrono::year_month_day;

/// 0 is Monday, as in every weekly grid.
int Weekday(Date date);

/// 1 to 53; a week belongs to the year that holds its Thursday.
int IsoWeek(Date date);

Date AddDays(Date date, int days);

/// What the station's wall clock and calendar show.
struct LocalTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int utc_offset_seconds = 0;

  /// The reading at `moment` in a zone that is `utc_offset_seconds` ahead of UTC.
  static LocalTime At(std::chrono::system_clock::time_point moment, int utc_offset_seconds);

  /// The inverse of `At`.
  std::chrono::system_clock::time_point Moment() const;

  Date GetDate() const;
  int Weekday() const { return vexo::Weekday(GetDate()); }
  int IsoWeek() const { return vexo::IsoWeek(GetDate()); }
  int SecondOfDay() const { return hour * kSecondsPerHour + minute * 60 + second; }
};

/// The source of time, which tests replace. Any thread may read it.
class Clock {
 public:
  virtual ~Clock() = default;

  virtual std::chrono::system_clock::time_point Now() const = 0;
  virtual LocalTime ToLocal(std::chrono::system_clock::time_point moment) const = 0;

  /// For measuring intervals: it never jumps when the wall clock is set.
  virtual std::chrono::steady_clock::time_point Steady() const = 0;

  LocalTime Local() const { return ToLocal(Now()); }
};

/// The computer's clock and time zone.
class SystemClock final : public Clock {
 public:
  std::chrono::system_clock::time_point Now() const override;
  LocalTime ToLocal(std::chrono::system_clock::time_point moment) const override;
  std::chrono::steady_clock::time_point Steady() const override;
};

}  // namespace vexo

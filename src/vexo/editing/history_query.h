#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "libs/funcs/clock.h"
#include "libs/funcs/lists.h"
#include "platform/result.h"
#include "vexocore/playlist/playitem.h"

namespace vexo::app::editing {

/// Whole hours of one day, both included.
struct HourRange {
  int64_t from_hour = 0;
  int64_t to_hour = 0;
};

/// The history page's two hour fields as typed: digits only, each hour 0 to 23, an empty field
/// counting as 0. A failure is the text of the "Value error" box.
Result<HourRange> ParseHourRange(std::string_view from, std::string_view to);

/// What the player began on the day that starts at `midnight`, from the first second of the
/// range's first hour to the last second of its last, by the station's clock; newest first. The
/// range is counted in seconds, since a time zone may lie half an hour off UTC's hours.
core::Playitemlist QueryHistory(const std::string& format_dir, const LocalTime& midnight,
                                HourRange range, const Clock& clock);

/// The columns of one row of the history list: kind, start, artist, title, length and date.
Stringlist HistoryTexts(const core::Playitem& item, const Clock& clock);

}  // namespace vexo::app::editing

#include "vexo/editing/history_query.h"

#include "libs/funcs/numbers.h"
#include "libs/funcs/text.h"
#include "vexocore/playlist/history.h"

namespace vexo::app::editing {
namespace {

constexpr int64_t kLastHour = kHoursPerDay - 1;

/// The first character that is not a digit, whole even where it takes several bytes; or nothing.
std::string_view FirstNonDigit(std::string_view text) {
  for (size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= '0' && byte <= '9') continue;
    size_t end = at + 1;
    if (byte >= 0xC0) {
      while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(at, end - at);
  }
  return {};
}

/// The moment at which an hour of the day begins; the zone's offset is that of the hour itself,
/// which differs from midnight's on the days the clocks change.
int64_t UnixSecondsOf(LocalTime midnight, int64_t hour, const Clock& clock) {
  midnight.hour = static_cast<int>(hour);
  midnight.minute = midnight.second = midnight.millisecond = 0;
  midnight.utc_offset_seconds = clock.ToLocal(midnight.Moment()).utc_offset_seconds;
  return std::chrono::duration_cast<std::chrono::seconds>(midnight.Moment().time_since_epoch())
      .count();
}

std::string_view ShownType(core::ItemType type) {
  switch (type) {
    case core::ItemType::kMsg:
    case core::ItemType::kMsgo:
      return "message";
    default:
      return core::ItemTypeText(type);
  }
}

}  // namespace

Result<HourRange> ParseHourRange(std::string_view from, std::string_view to) {
  if (const std::string_view bad = FirstNonDigit(from); !bad.empty()) {
    return Fail("from contains illegal character(s): ({})", bad);
  }
  if (const std::string_view bad = FirstNonDigit(to); !bad.empty()) {
    return Fail("to contains illegal character: ({})", bad);
  }
  const HourRange range = {StrToInt(from), StrToInt(to)};
  if (range.from_hour > kLastHour) {
    return Fail("from value to high: {}\nonly values from 0 to 23 allowed", range.from_hour);
  }
  if (range.to_hour > kLastHour) {
    return Fail("to value to high: {}\nonly values from 0 to 23 allowed", range.to_hour);
  }
  if (range.to_hour < range.from_hour) {
    return Fail("from value ({}) is higher than to value ({}", range.from_hour, range.to_hour);
  }
  return range;
}

core::Playitemlist QueryHistory(const std::string& format_dir, const LocalTime& midnight,
                                HourRange range, const Clock& clock) {
  const int64_t from = UnixSecondsOf(midnight, range.from_hour, clock);
  const int64_t to = UnixSecondsOf(midnight, range.to_hour, clock) + kSecondsPerHour - 1;
  return core::LoadHistoryBetween(format_dir, from, to);
}

Stringlist HistoryTexts(const core::Playitem& item, const Clock& clock) {
  const LocalTime played = clock.ToLocal(
      std::chrono::system_clock::time_point(std::chrono::seconds(static_cast<int64_t>(item.Date))));
  return {std::string(ShownType(item.Type)),
          TimeString(item.Start),
          item.Artist,
          item.Title,
          DurationString(item.TrackTime),
          fmt::format("{} - {} - {}", played.year, played.month, played.day)};
}

}  // namespace vexo::app::editing

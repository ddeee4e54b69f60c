#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "libs/funcs/clock.h"
#include "platform/result.h"
#include "vexocore/settings/logs.h"
#include "vexocore/settings/settings.h"

namespace vexo::core {

/// The cells of a week, by weekday (0 is Monday) and hour: "x" lets a message play, "." does not.
using WeekPlan = std::array<std::array<std::string, kHoursPerDay>, kDaysPerWeek>;

/// The plans of the weeks 0 to 53, every cell ".".
std::map<int64_t, WeekPlan> BlankWeekdata();

/// When a message may be played: the content of an ".adi" file in the message-data folder.
struct MessageData {
  std::string Track;          ///< The audio file, relative to the audio folder.
  std::string Type = "none";  ///< "msg", "msgo", "msgj" or "msgm" once it is chosen.
  bool Repeat = true;         ///< The plan of week 0 serves every week.
  std::map<int64_t, WeekPlan> Weekdata = BlankWeekdata();  ///< By ISO week.

  bool IsDue(const LocalTime& time) const;

  bool operator==(const MessageData&) const = default;
};

/// The name of an audio file's schedule: "Messages/Spot.wav" gives "Spot.adi".
std::string MessageDataName(std::string_view track);

/// Reads a schedule; `file_name` includes ".adi". Nothing when it is missing or unreadable. What no
/// save of ours would have put in the file is told to `logs`, when given.
std::optional<MessageData> GetMessageData(const SettingsClass& settings,
                                          const std::string& file_name, Logs* logs = nullptr);

/// The path of a message's audio file when its schedule lets it play at `time`.
std::optional<std::string> LoadMessageData(const SettingsClass& settings,
                                           const std::string& file_name, const LocalTime& time,
                                           Logs* logs = nullptr);

/// Replaces the schedule that is named after `Track`.
Result<> SaveMessageData(const SettingsClass& settings, const MessageData& message);

}  // namespace vexo::core

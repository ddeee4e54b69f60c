#include "vexocore/playlist/message_data.h"

#include "libs/funcs/files.h"
#include "libs/funcs/key_value.h"
#include "libs/funcs/numbers.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"

namespace vexo::core {
namespace {

constexpr int kLastWeek = 53;

/// A day with too few cells stays empty.
WeekPlan ParsePlan(std::string_view text) {
  WeekPlan plan;
  Stringlist days = Split(Trim(text), "#");
  days.resize(plan.size());
  for (size_t day = 0; day < plan.size(); ++day) {
    const Stringlist cells = Split(days[day], ";");
    if (cells.size() >= kHoursPerDay) std::copy_n(cells.begin(), kHoursPerDay, plan[day].begin());
  }
  return plan;
}

std::string PlanText(const WeekPlan& plan) {
  Stringlist days;
  for (const auto& cells : plan) days.push_back(Join({cells.begin(), cells.end()}, ";"));
  return Join(days, "#");
}

}  // namespace

std::map<int64_t, WeekPlan> BlankWeekdata() {
  WeekPlan blank;
  for (auto& day : blank) day.fill(".");
  std::map<int64_t, WeekPlan> weeks;
  for (int week = 0; week <= kLastWeek; ++week) weeks[week] = blank;
  return weeks;
}

bool MessageData::IsDue(const LocalTime& time) const {
  const auto plan = Weekdata.find(Repeat ? 0 : time.IsoWeek());
  return plan != Weekdata.end() && plan->second[time.Weekday()][time.hour] == "x";
}

std::string MessageDataName(std::string_view track) { return RemoveExt(BaseName(track)) + ".adi"; }

std::optional<MessageData> GetMessageData(const SettingsClass& settings,
                                          const std::string& file_name) {
  if (!IsValidFileName(file_name)) return std::nullopt;
  const auto text = ReadFile(JoinToSlash(settings.MessagedataDir, file_name));
  if (!text) return std::nullopt;

  MessageData message;
  for (const std::string& line : SplitLines(*text)) {
    const Stringlist pieces = Split(Trim(line), "=:=");  // A week's line has a third piece.
    if (pieces.size() < 2) continue;
    const std::string &key = pieces[0], &value = pieces[1];
    if (key == "track") message.Track = ReplaceAll(Trim(value), "\\", "/");
    if (key == "type") message.Type = Trim(value);
    if (key == "repeat") message.Repeat = StrToBool(value);
    if (key == "weeknr" && pieces.size() > 2) {
      message.Weekdata[StrToInt(value)] = ParsePlan(pieces[2]);
    }
  }
  return message;
}

std::optional<std::string> LoadMessageData(const SettingsClass& settings,
                                           const std::string& file_name, const LocalTime& time) {
  const auto message = GetMessageData(settings, file_name);
  if (!message || !message->IsDue(time)) return std::nullopt;
  return JoinToSlash(settings.AudioDir, message->Track);
}

Result<> SaveMessageData(const SettingsClass& settings, const MessageData& message) {
  const std::string file_name = MessageDataName(message.Track);
  if (!IsValidFileName(file_name)) return Fail("\"{}\" is not a valid message name", file_name);

  KeyValueWriter writer;
  writer.Add("track", ReplaceAll(message.Track, "\\", "/"));
  writer.Add("type", message.Type);
  writer.Add("repeat", message.Repeat);
  for (const auto& [week, plan] : message.Weekdata) {
    writer.Add("weeknr", fmt::format("{}=:={}", week, PlanText(plan)));
  }
  return SaveFile(JoinToSlash(settings.MessagedataDir, file_name), writer.OpenEndedText());
}

}  // namespace vexo::core

#include "vexocore/playlist/message_data.h"

#include <algorithm>

#include "libs/funcs/files.h"
#include "libs/funcs/key_value.h"
#include "libs/funcs/numbers.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"

namespace vexo::core {
namespace {

constexpr int kLastWeek = 53;

/// A day with too few cells stays empty, and makes the plan not `whole`.
WeekPlan ParsePlan(std::string_view text, bool& whole) {
  WeekPlan plan;
  Stringlist days = Split(Trim(text), "#");
  whole = days.size() == plan.size();
  days.resize(plan.size());
  for (size_t day = 0; day < plan.size(); ++day) {
    const Stringlist cells = Split(days[day], ";");
    whole &= cells.size() == kHoursPerDay;
    if (cells.size() >= kHoursPerDay) std::copy_n(cells.begin(), kHoursPerDay, plan[day].begin());
  }
  return plan;
}

/// What in a schedule's file no save of ours puts there, if anything.
std::optional<std::string_view> FindDamage(std::string_view text, bool plans_whole) {
  const std::vector<KeyValue> lines = ParseKeyValues(text);
  if (lines.empty()) return "it holds no values";
  if (HasLineWithoutValue(text)) return "a line holds no value";
  for (const std::string_view key : {"track", "type", "repeat", "weeknr"}) {
    if (std::ranges::find(lines, key, &KeyValue::key) == lines.end()) return "it lacks lines";
  }
  if (!plans_whole) return "the plan of a week lacks hours";
  return std::nullopt;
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
                                          const std::string& file_name, Logs* logs) {
  if (!IsValidFileName(file_name)) return std::nullopt;
  const std::string path = JoinToSlash(settings.MessagedataDir, file_name);
  const auto text = ReadFile(path);
  if (!text) return std::nullopt;

  MessageData message;
  bool plans_whole = true;
  for (const std::string& line : SplitLines(*text)) {
    const Stringlist pieces = Split(Trim(line), "=:=");  // A week's line has a third piece.
    if (pieces.size() < 2) continue;
    const std::string &key = pieces[0], &value = pieces[1];
    if (key == "track") message.Track = ReplaceAll(Trim(value), "\\", "/");
    if (key == "type") message.Type = Trim(value);
    if (key == "repeat") message.Repeat = StrToBool(value);
    if (key == "weeknr") {
      bool whole = false;
      if (pieces.size() > 2) message.Weekdata[StrToInt(value)] = ParsePlan(pieces[2], whole);
      plans_whole &= whole;
    }
  }
  if (!logs) return message;
  if (const auto damage = FindDamage(*text, plans_whole)) {
    logs->WriteDamage("message schedule", path, *damage,
                      "the message plays only where its plan can be read");
  } else {
    logs->NoteSound(path);
  }
  return message;
}

std::optional<std::string> LoadMessageData(const SettingsClass& settings,
                                           const std::string& file_name, const LocalTime& time,
                                           Logs* logs) {
  const auto message = GetMessageData(settings, file_name, logs);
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

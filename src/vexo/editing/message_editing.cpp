#include "vexo/editing/message_editing.h"

#include <algorithm>
#include <filesystem>

#include "libs/funcs/files.h"
#include "libs/funcs/numbers.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"

namespace vexo::app::editing {
namespace {

struct WeekRange {
  int begin, end;
};

/// An empty begin is week 1 and an empty end the last week; a range that ends before it begins
/// runs on through the new year.
Result<WeekRange> ReadRange(std::string_view begin_text, std::string_view end_text) {
  const std::string begin_field = Trim(begin_text), end_field = Trim(end_text);
  const int64_t begin = begin_field.empty() ? 1 : std::max<int64_t>(StrToInt(begin_field), 1);
  if (begin > MessageEditing::kLastWeek) {
    return Fail("The begin week is {}.\nOnly weeks from 1 to {} exist.", begin,
                MessageEditing::kLastWeek);
  }
  const int64_t end = end_field.empty()
                          ? 0
                          : std::clamp<int64_t>(StrToInt(end_field), 1, MessageEditing::kLastWeek);
  return WeekRange{static_cast<int>(begin), static_cast<int>(end)};
}

/// Whether `path` lies inside `folder`, by their texts.
bool IsInside(const std::string& path, const std::string& folder) {
  const std::string prefix = JoinToSlash(folder) + "/";
  return JoinToSlash(path).starts_with(prefix);
}

}  // namespace

std::string_view TypeOf(Target target) {
  switch (target) {
    case Target::kMessages:
      return "msg";
    case Target::kOther:
      return "msgo";
    case Target::kJingle:
      return "msgj";
    case Target::kMusic:
      return "msgm";
    case Target::kNone:
      break;
  }
  return "";
}

MessageEditing::MessageEditing(const core::SettingsClass& settings) : settings_(settings) {}

Stringlist MessageEditing::Names() const {
  return ScanDir(settings_.MessagedataDir, {".adi"}, false);
}

bool MessageEditing::Open(const std::string& name, int current_week) {
  Close();
  message_ = core::GetMessageData(settings_, name + ".adi");
  if (!message_) return false;
  week_ = std::clamp(current_week, 1, kLastWeek);
  mode_ = message_->Repeat ? WeekMode::kEveryWeek : WeekMode::kSelectedWeek;
  return true;
}

void MessageEditing::StartNew() {
  message_ = core::MessageData{};
  changed_ = false;
}

void MessageEditing::Close() {
  message_.reset();
  changed_ = false;
}

void MessageEditing::SetMode(WeekMode mode) {
  mode_ = mode;
  if (message_) changed_ = true;
}

void MessageEditing::SetWeek(int week) {
  week_ = std::clamp(week, 1, kLastWeek);
  if (message_) changed_ = true;
}

void MessageEditing::GridChanged(const core::WeekPlan& plan) {
  if (!message_ || mode_ == WeekMode::kWeekRange) return;
  message_->Weekdata[ShownWeek()] = plan;
  changed_ = true;
}

void MessageEditing::GridSet(const core::WeekPlan& plan) {
  if (!message_) return;
  message_->Weekdata[ShownWeek()] = plan;
  changed_ = true;
}

Result<> MessageEditing::Process(std::string_view begin, std::string_view end,
                                 const core::WeekPlan& plan) {
  if (!message_ || mode_ != WeekMode::kWeekRange) return {};
  const auto range = ReadRange(begin, end);
  if (!range) return Fail(range);
  const auto store = [&](int first, int last) {
    for (int week = first; week <= last; ++week) message_->Weekdata[week] = plan;
  };
  if (range->end < range->begin) {
    store(range->begin, kLastWeek);
    store(1, range->end);
  } else {
    store(range->begin, range->end);
  }
  changed_ = true;
  return {};
}

Result<std::string> MessageEditing::Destination(const std::string& source, Target target) const {
  const std::string name = BaseName(source);
  if (target == Target::kNone) return Fail("No valid target!");
  // A container's entry holds the schedule's name between ";".
  if (name.find(';') != name.npos) {
    return Fail("\"{}\" holds a \";\".\nRename the file before you take it.", name);
  }
  if (!IsValidFileName(name)) return Fail("\"{}\" is no valid file name!", name);
  const std::string& folder =
      target == Target::kMessages ? settings_.MessageDir : settings_.OtherDir;
  return JoinToSlash(folder, name);
}

bool MessageEditing::IsTaken(const std::string& destination) const {
  return Exist(JoinToSlash(settings_.MessagedataDir, core::MessageDataName(destination)));
}

Result<> MessageEditing::TakeFile(const std::string& source, Target target) {
  if (!message_) return Fail("No message is open.");
  const auto destination = Destination(source, target);
  if (!destination) return Fail(destination);
  if (!IsSameFile(source, *destination)) {
    if (auto copied = CopyFile(source, *destination); !copied) return copied;
  }
  message_->Track =
      FromPath(ToPath(*destination).lexically_relative(ToPath(JoinToSlash(settings_.AudioDir))));
  message_->Type = TypeOf(target);
  changed_ = true;
  return {};
}

Result<> MessageEditing::StoreByMode(std::string_view begin, std::string_view end,
                                     const core::WeekPlan& plan) {
  if (mode_ == WeekMode::kWeekRange) return Process(begin, end, plan);
  message_->Weekdata[ShownWeek()] = plan;
  return {};
}

Result<> MessageEditing::Write() {
  if (message_->Track.empty())
    return Fail("Choose an audio file first: no message is saved without one.");
  message_->Repeat = mode_ == WeekMode::kEveryWeek;
  return core::SaveMessageData(settings_, *message_);
}

Result<> MessageEditing::Save(std::string_view begin, std::string_view end,
                              const core::WeekPlan& plan) {
  if (!message_) return {};
  if (auto stored = StoreByMode(begin, end, plan); !stored) return stored;
  if (auto written = Write(); !written) return written;
  Close();
  return {};
}

Result<> MessageEditing::Flush() {
  if (!message_ || !changed_) {
    Close();
    return {};
  }
  Result<> written = message_->Track.empty() ? Result<>() : Write();
  Close();
  return written;
}

MessageEditing::Removed MessageEditing::Remove(const std::string& name, bool with_audio) {
  Removed removed;
  const std::string file_name = name + ".adi";
  if (!IsValidFileName(file_name)) {
    removed.schedule = Fail("\"{}\" is no valid message name", name);
    return removed;
  }
  if (with_audio) {
    if (const auto schedule = core::GetMessageData(settings_, file_name); schedule) {
      const std::string audio = JoinToSlash(settings_.AudioDir, schedule->Track);
      std::error_code error;
      const bool plain_file = std::filesystem::symlink_status(ToPath(audio), error).type() ==
                              std::filesystem::file_type::regular;
      if (schedule->Track.empty() || !IsInside(audio, settings_.AudioDir) || !plain_file) {
        removed.audio = Fail("{}: no file of the audio folder", audio);
      } else {
        removed.audio = RemoveFile(audio);
      }
    }
  }
  removed.schedule = RemoveFile(JoinToSlash(settings_.MessagedataDir, file_name));
  return removed;
}

}  // namespace vexo::app::editing

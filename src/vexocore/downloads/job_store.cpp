#include "vexocore/downloads/job_store.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "libs/funcs/files.h"
#include "libs/funcs/key_value.h"
#include "libs/funcs/numbers.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"

namespace vexo::core {
namespace {

constexpr const char* kExtension = ".job";
constexpr std::string_view kLastHourKey = "lasthour";

using Plan = decltype(JobData::Weekdata);

/// One line of a job file.
struct Field {
  std::string_view key;
  std::variant<std::string JobData::*, bool JobData::*, int64_t JobData::*, Plan JobData::*> member;
  bool secret = false;
};

constexpr Field kFields[] = {
    {"name", &JobData::Name},
    {"active", &JobData::Active},
    {"address", &JobData::Address, true},
    {"port", &JobData::Port},
    {"servername", &JobData::Servername},
    {"username", &JobData::Username, true},
    {"password", &JobData::Password, true},
    {"certificate", &JobData::Certfile},
    {"passphrase", &JobData::Passphrase, true},
    {"type", &JobData::Type},
    {"time", &JobData::Time},
    {"renameto", &JobData::RenameTo},
    {"delafter", &JobData::DeleteAfter},
    {"rename", &JobData::Rename},
    {"filename", &JobData::Filename},
    {"srcpath", &JobData::SrcDir},
    {"trgpath", &JobData::TrgDir},
    {"retries", &JobData::Retries},
    {kLastHourKey, &JobData::LastHour},
    {"timeout", &JobData::Timeout},
    {"data", &JobData::Weekdata},
};

void Read(const std::string& text, std::string& value) { value = text; }
void Read(const std::string& text, bool& value) { value = StrToBool(text); }
void Read(const std::string& text, int64_t& value) { value = StrToInt(text); }

void Read(const std::string& text, Plan& plan) {
  const Stringlist days = Split(text, "#");
  if (days.size() < plan.size()) return;
  for (size_t day = 0; day < plan.size(); ++day) {
    const Stringlist cells = Split(days[day], ";");
    if (cells.size() >= kHoursPerDay) std::copy_n(cells.begin(), kHoursPerDay, plan[day].begin());
  }
}

/// As we write it: seven days of 24 cells.
bool IsWholePlan(std::string_view text) {
  const Stringlist days = Split(Trim(text), "#");
  return days.size() == kDaysPerWeek && std::ranges::all_of(days, [](const std::string& day) {
           return Split(day, ";").size() == kHoursPerDay;
         });
}

/// What in a job's file no save of ours puts there, if anything.
std::optional<std::string> FindDamage(std::string_view text) {
  const std::vector<KeyValue> lines = ParseKeyValues(text);
  if (lines.empty()) return "it holds no values";
  if (HasLineWithoutValue(text)) return "a line holds no value";
  for (const Field& field : kFields) {
    // The last line of a key is the one that counts.
    const auto line = std::find_if(lines.rbegin(), lines.rend(),
                                   [&](const KeyValue& entry) { return entry.key == field.key; });
    if (line == lines.rend()) return fmt::format("it lacks its \"{}\" line", field.key);
    if (field.key == "data" && !IsWholePlan(line->value)) return "its weekly plan lacks hours";
  }
  return std::nullopt;
}

std::string TextOf(const auto& value) { return fmt::to_string(value); }

std::string TextOf(const Plan& plan) {
  Stringlist days;
  for (const auto& day : plan) days.push_back(Join({day.begin(), day.end()}, ";"));
  return Join(days, "#");
}

/// A job file's text with another last hour; every other line stays as it is.
std::string WithLastHour(std::string_view text, int hour) {
  KeyValueWriter replacement;
  replacement.Add(kLastHourKey, hour);
  Stringlist lines = SplitLines(text);
  bool found = false;
  for (std::string& line : lines) {
    const std::vector<KeyValue> entry = ParseKeyValues(line);
    if (entry.empty() || entry[0].key != kLastHourKey) continue;
    line = replacement.OpenEndedText();
    found = true;
  }
  if (!found) lines.emplace_back(replacement.OpenEndedText());
  return Join(lines, "\r\n");
}

}  // namespace

std::string JobFileName(std::string_view name) { return RemoveExt(BaseName(name)) + kExtension; }

JobStore::JobStore(std::string job_dir, Keys& keys, Logs& logs)
    : job_dir_(std::move(job_dir)), keys_(keys), logs_(logs) {}

Joblist JobStore::GetJobs(bool nocheck) {
  Joblist jobs;
  for (const std::string& file : ScanDir(job_dir_, {kExtension})) {
    Result<JobData> job = GetJob(file);
    if (job && (nocheck || job->Active)) jobs.push_back(std::move(*job));
  }
  return jobs;
}

Result<JobData> JobStore::GetJob(const std::string& file) {
  const std::lock_guard lock(mutex_);
  return PathOf(file).and_then([&](const std::string& path) -> Result<JobData> {
    if (IsMissing(path)) return Fail("no jobdata found");
    return ReadFile(path).map([&](const std::string& text) {
      JobData job = Parse(file, text);
      if (const auto damage = FindDamage(text)) {
        logs_.WriteDamage(
            "job", path, *damage,
            job.Active ? "the values that it lacks keep their defaults" : "the job does not run");
      } else {
        logs_.NoteSound(path);
      }
      return job;
    });
  });
}

std::optional<JobData> JobStore::LoadJob(const std::string& file, int day, int hour) {
  Result<JobData> job = GetJob(file);
  if (!job || job->Weekdata[day][hour] != "x") return std::nullopt;
  if (!job->Rename) job->RenameTo.clear();
  return std::move(*job);
}

Result<> JobStore::SaveJob(JobData& job) {
  job.Rename = !Trim(job.RenameTo).empty();
  if (job.File.empty()) job.File = JobFileName(job.Name);
  const std::lock_guard lock(mutex_);
  const auto save = [&](const std::string& path) {
    return Format(job).and_then(
        [&](const std::string& text) { return SaveFile(path, text, Access::kOwnerOnly); });
  };
  return Logged("save", job.File, PathOf(job.File).and_then(save));
}

Result<> JobStore::RemoveJob(const JobData& job) {
  if (job.File.empty()) return {};
  const std::lock_guard lock(mutex_);
  return Logged("remove", job.File, PathOf(job.File).and_then(RemoveFile));
}

Result<> JobStore::SaveLastHour(const std::string& file, int hour) {
  const std::lock_guard lock(mutex_);
  const auto update = [&](const std::string& path) -> Result<> {
    if (IsMissing(path)) return {};
    return ReadFile(path).and_then([&](const std::string& text) {
      return SaveFile(path, WithLastHour(text, hour), Access::kOwnerOnly);
    });
  };
  return Logged("save", file, PathOf(file).and_then(update));
}

Result<std::string> JobStore::PathOf(const std::string& file) const {
  if (!IsValidFileName(file)) return Fail("not a valid file name");
  return JoinToSlash(job_dir_, file);
}

Result<std::string> JobStore::Format(const JobData& job) {
  KeyValueWriter writer;
  for (const Field& field : kFields) {
    Result<std::string> text =
        std::visit([&](auto member) { return TextOf(job.*member); }, field.member);
    if (field.secret) {
      const auto kept = job.Undeciphered.find(std::string(field.key));
      const bool untouched = kept != job.Undeciphered.end() && text->empty();
      text = untouched ? kept->second : keys_.EncryptAes(*text);
    }
    if (!text) return text;
    writer.Add(field.key, *text);
  }
  return std::string(writer.OpenEndedText());
}

JobData JobStore::Parse(const std::string& file, std::string_view text) {
  JobData job = {.File = file};
  for (const KeyValue& entry : ParseTrimmedLines(text)) {
    const auto field = std::ranges::find(kFields, entry.key, &Field::key);
    if (field == std::end(kFields)) continue;
    // A yes is only ever "true" or "True" as it stands; all else is trimmed.
    const bool yes_or_no = std::holds_alternative<bool JobData::*>(field->member);
    std::string value = yes_or_no ? entry.value : Trim(entry.value);
    if (field->secret) value = Decipher(entry.key, value, job);
    std::visit([&](auto member) { Read(value, job.*member); }, field->member);
  }
  job.Authorize = job.Type == "HTTP" && !job.Username.empty();
  return job;
}

std::string JobStore::Decipher(const std::string& key, const std::string& sealed, JobData& job) {
  const Result<std::string> plain = keys_.DecryptAes(sealed);
  if (plain) return *plain;
  job.Undeciphered[key] = sealed;
  if (reported_secrets_.insert(sealed).second) {
    logs_.WriteLog(fmt::format("Could not decipher the {} of job {}:", key, job.File),
                   plain.error());
  }
  return "";
}

Result<> JobStore::Logged(std::string_view action, std::string_view job, Result<> outcome) {
  if (!outcome) logs_.WriteLog(fmt::format("Could not {} job {}:", action, job), outcome.error());
  return outcome;
}

}  // namespace vexo::core

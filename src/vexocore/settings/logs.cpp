#include "vexocore/settings/logs.h"

#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "vexocore/settings/folders.h"

namespace vexo::core {
namespace {

constexpr std::string_view kErrorLog = "vexolog.txt";
constexpr std::string_view kTraceLog = "logging.txt";
constexpr std::string_view kRestartLog = "restartlog.txt";

/// A log that was never written is empty.
Result<std::string> ReadOrEmpty(const std::string& path) {
  return IsMissing(path) ? std::string() : ReadFile(path);
}

}  // namespace

Logs::Logs(std::string app_dir, const Clock& clock) : app_dir_(std::move(app_dir)), clock_(clock) {
  GetErrorPath(app_dir_);
}

void Logs::WriteDamage(std::string_view kind, const std::string& path, std::string_view what,
                       std::string_view instead) {
  std::unique_lock lock(damage_mutex_);
  const std::string entry = fmt::format("damaged {} file: {}: {}; {}", kind, path, what, instead);
  if (std::exchange(told_damage_[path], entry) == entry) return;
  lock.unlock();
  Prepend(entry);
}

void Logs::NoteSound(const std::string& path) {
  const std::lock_guard lock(damage_mutex_);
  told_damage_.erase(path);
}

void Logs::Logging2(std::string_view text) { Append(kRestartLog, text); }

std::string Logs::ReadLog() {
  if (!IsDir(GetErrorPath(app_dir_))) return "Couldn't find the error folder!";
  const std::string path = PathOf(kErrorLog);
  const Result<std::string> log = ReadOrEmpty(path);  // Replaced in one step, so no lock.
  if (!log) return "Error reading log: " + path;

  std::string shown;
  for (const std::string& line : SplitLines(*log)) shown += NewLine(line);
  std::erase(shown, ']');
  std::ranges::replace(shown, '[', ':');
  return shown;
}

void Logs::DeleteLog() { Delete(kErrorLog); }
void Logs::DeleteTraceLog() { Delete(kTraceLog); }
void Logs::DeleteRestartLog() { Delete(kRestartLog); }

std::string Logs::PathOf(std::string_view file_name) const {
  const std::string folder = GetErrorPath(app_dir_);
  return JoinToSlash(IsDir(folder) ? folder : app_dir_, file_name);
}

void Logs::Prepend(std::string_view entry) {
  const LocalTime t = clock_.Local();
  const std::string stamp = fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02} ", t.year, t.month,
                                        t.day, t.hour, t.minute, t.second);
  const std::string line = fmt::format("{}{}\n", stamp, entry);

  const std::lock_guard lock(mutex_);
  const std::string path = PathOf(kErrorLog);
  const Result<> saved = ReadOrEmpty(path).and_then(
      [&](const std::string& old) { return SaveFile(path, line + old); });
  if (saved) return;
  const std::string report =
      fmt::format("{}error opening file:{} {}\n{}", stamp, path, saved.error(), line);
  std::fputs(report.c_str(), stderr);
}

void Logs::Trace(std::string_view entry) {
  const LocalTime t = clock_.Local();
  Append(kTraceLog, fmt::format("[{}-{:02}-{:02} {:02}:{:02}:{:02},{}] {}\n", t.year, t.month,
                                t.day, t.hour, t.minute, t.second, t.millisecond, entry));
}

void Logs::Append(std::string_view file_name, std::string_view text) {
  const std::string path = PathOf(file_name);
  std::unique_lock lock(mutex_);
  const Result<> appended = AppendFile(path, text);
  lock.unlock();
  if (!appended) WriteLog("error opening file:" + path, appended.error());
}

void Logs::Delete(std::string_view file_name) {
  const std::lock_guard lock(mutex_);
  RemoveFile(PathOf(file_name));
}

}  // namespace vexo::core

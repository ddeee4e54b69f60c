#pragma once

#include <fmt/format.h>

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "libs/funcs/clock.h"
#include "libs/funcs/text.h"

namespace vexo::core {

/// The log files in the error folder. For any thread but the audio thread: a call waits for the
/// disk. An entry is its values, separated by blanks.
class Logs {
 public:
  Logs(std::string app_dir, const Clock& clock);

  /// Puts an entry at the top of the error log, which the operator reads.
  template <typename... Values>
  void WriteLog(const Values&... values) {
    Prepend(Join({fmt::to_string(values)...}, " "));
  }

  /// Tells the operator of a stored file that is damaged: its path, what is wrong and what the
  /// program does instead. Some files are read every few minutes, so each damage is told once: a
  /// file is told of again only when what is wrong with it changes, or after a reading has found
  /// it sound (`NoteSound`).
  void WriteDamage(std::string_view kind, const std::string& path, std::string_view what,
                   std::string_view instead);

  /// A reading found nothing wrong with the file.
  void NoteSound(const std::string& path);

  /// Appends a time-stamped line to the trace log.
  template <typename... Values>
  void Logging(const Values&... values) {
    Trace(Join({fmt::to_string(values)...}, " "));
  }

  /// Appends raw text to the restart log.
  void Logging2(std::string_view text);

  /// The error log as display text.
  std::string ReadLog();

  void DeleteLog();
  void DeleteTraceLog();
  void DeleteRestartLog();

  /// The path of a file in the error folder.
  std::string PathOf(std::string_view file_name) const;

 private:
  void Prepend(std::string_view entry);
  void Trace(std::string_view entry);
  void Append(std::string_view file_name, std::string_view text);
  void Delete(std::string_view file_name);

  const std::string app_dir_;
  const Clock& clock_;
  std::mutex mutex_;
  std::mutex damage_mutex_;
  std::map<std::string, std::string> told_damage_;  ///< By path.
};

}  // namespace vexo::core

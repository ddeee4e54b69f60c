#pragma once

#include <fmt/format.h>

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
};

}  // namespace vexo::core

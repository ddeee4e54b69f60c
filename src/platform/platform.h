#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

/// All that differs between operating systems. Paths are UTF-8.
namespace vexo::platform {

/// The name of the operating system.
std::string_view Platform();

std::string GetHomePath();
std::string GetUserName();

/// The folder for temporary files; it is made when missing.
std::string GetTempPath();

/// The roots from which a user browses for files: "/" and the mounted volumes.
Result<std::vector<std::string>> FindDrives();

/// Where earlier versions kept their settings and their logs, on systems that had them.
std::optional<std::string> LegacySettingsPath();
std::optional<std::string> LegacyErrorPath();

/// Sends the process's error output to a fresh file, with the call stack if it ever crashes.
Result<> ExecuteStackTrace(const std::string& path);

/// Puts every thread of the process, and so those that they start, ahead of other programs, or back
/// in line. A system that refuses is not argued with.
void SetHighPriority(bool high);

/// Names the calling thread, so that the system's tools can tell the threads apart. Only the first
/// 15 bytes are kept. It takes no lock and allocates nothing, so the audio thread may call it.
void NameThisThread(const char* name) noexcept;

/// How far the local time is ahead of UTC at a moment.
int UtcOffsetSeconds(std::time_t moment);

/// Unicode's simple case mappings, whatever the user's locale.
char32_t ToLowerCase(char32_t character);
char32_t ToUpperCase(char32_t character);

/// Who may read a new file.
enum class Access { kEveryone, kOwnerOnly };

/// Creates a file for writing. Fails when the path exists.
Result<std::FILE*> CreateNewFile(const std::string& path, Access access);

/// Waits until all that was written to the file is on the disk.
Result<> FlushToDisk(std::FILE* file);

/// Makes a rename or a removal in the folder survive a power cut.
void FlushFolder(const std::string& path);

/// The system's text for the last failed call on this thread.
std::string LastError();

/// Lets one thread end a connection on which another waits inside a library. It holds on to the
/// socket, so the library may close its own handle at any time.
class SocketBreaker {
 public:
  explicit SocketBreaker(intptr_t socket);
  ~SocketBreaker();
  SocketBreaker(const SocketBreaker&) = delete;
  SocketBreaker& operator=(const SocketBreaker&) = delete;

  void Break() const;

 private:
  intptr_t socket_;
};

/// While it lives, this thread treats denormal numbers as zero, so that a filter ringing out in
/// silence costs no more than one that carries programme.
class FlushDenormals {
 public:
  FlushDenormals() noexcept;
  ~FlushDenormals();
  FlushDenormals(const FlushDenormals&) = delete;
  FlushDenormals& operator=(const FlushDenormals&) = delete;

 private:
  uint64_t previous_mode_;
};

}  // namespace vexo::platform

#include <execinfo.h>
#include <fcntl.h>
#include <locale.h>
#include <mntent.h>
#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wctype.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/platform.h"

namespace vexo::platform {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

/// A field of the user's account, for a process started without a login environment.
std::string AccountField(char* passwd::*field) {
  passwd account;
  passwd* found = nullptr;
  std::array<char, 4096> storage;
  getpwuid_r(geteuid(), &account, storage.data(), storage.size(), &found);
  return found ? found->*field : "";
}

void WriteCallStack(int signal) {
  constexpr std::string_view kHeading = "fatal signal; call stack:\n";
  std::array<void*, 64> frames;
  if (write(STDERR_FILENO, kHeading.data(), kHeading.size()) > 0) {
    backtrace_symbols_fd(frames.data(), backtrace(frames.data(), frames.size()), STDERR_FILENO);
  }
  raise(signal);  // The handler has reset itself, so this ends the process.
}

void ReportCrashes() {
  void* frame;
  backtrace(&frame, 1);  // The first call loads a library, which a signal handler must not do.
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    if (action.sa_handler != SIG_DFL) continue;  // A sanitizer has more to tell.
    action.sa_handler = WriteCallStack;
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace

std::string_view Platform() { return "linux"; }

std::string GetHomePath() {
  const std::string home = Environment("HOME");
  return home.empty() ? AccountField(&passwd::pw_dir) : home;
}

std::string GetUserName() {
  const std::string user = Environment("USER");
  return user.empty() ? AccountField(&passwd::pw_name) : user;
}

std::string GetTempPath() {
  std::string folder = Environment("TMPDIR");
  if (folder.empty()) folder = P_tmpdir;
  std::error_code ignored;
  std::filesystem::create_directory(folder, ignored);
  return folder;
}

Result<std::vector<std::string>> FindDrives() {
  std::FILE* table = setmntent("/proc/self/mounts", "r");
  if (!table) return Fail("drive error: {}", LastError());

  std::vector<std::string> roots = {"/"};
  mntent entry;
  std::array<char, 8192> storage;
  while (getmntent_r(table, &entry, storage.data(), storage.size())) {
    const std::string_view source = entry.mnt_fsname;
    const bool is_disk = source.starts_with("/dev/");
    const bool is_share = source.starts_with("//") || source.find(":/") != source.npos;
    std::error_code ignored;
    // A share is not examined: one whose server is down would hang the caller.
    if (is_share || (is_disk && std::filesystem::is_directory(entry.mnt_dir, ignored))) {
      roots.emplace_back(entry.mnt_dir);
    }
  }
  endmntent(table);
  std::ranges::sort(roots);
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  return roots;
}

std::optional<std::string> LegacySettingsPath() {
  const std::string application_data = Environment("APPDATA");
  if (application_data.empty()) return std::nullopt;
  return application_data + "/Vexoconfig";
}

std::optional<std::string> LegacyErrorPath() {
  const std::string drive = Environment("HOMEDRIVE");
  const std::string path = Environment("HOMEPATH");
  if (drive.empty() || path.empty()) return std::nullopt;
  return drive + path + "/VexoErrors";
}

Result<> ExecuteStackTrace(const std::string& path) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0666);
  if (file < 0) return Fail("Error opening stackfile: {}", LastError());
  Result<> result;
  if (dup2(file, STDERR_FILENO) < 0) {
    result = Fail("Error set handle to stackfile: {}", LastError());
  }
  if (file != STDERR_FILENO) close(file);
  ReportCrashes();
  return result;
}

void SetHighPriority(bool high) {
  std::error_code ignored;
  for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task", ignored)) {
    setpriority(PRIO_PROCESS, std::atoi(thread.path().filename().c_str()), high ? -10 : 0);
  }
}

void NameThisThread(const char* name) noexcept {
  constexpr size_t kLongest = 15;  // Linux refuses a longer name.
  std::array<char, kLongest + 1> kept{};
  std::strncpy(kept.data(), name, kLongest);
  pthread_setname_np(pthread_self(), kept.data());
}

int UtcOffsetSeconds(std::time_t moment) {
  std::tm fields{};
  localtime_r(&moment, &fields);
  return static_cast<int>(fields.tm_gmtoff);
}

char32_t ToLowerCase(char32_t character) {
  static const locale_t kUnicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return kUnicode ? towlower_l(character, kUnicode) : towlower(character);
}

char32_t ToUpperCase(char32_t character) {
  static const locale_t kUnicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return kUnicode ? towupper_l(character, kUnicode) : towupper(character);
}

Result<std::FILE*> CreateNewFile(const std::string& path, Access access) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              access == Access::kOwnerOnly ? 0600 : 0666);
  if (descriptor < 0) return Fail("{}", LastError());
  if (std::FILE* file = fdopen(descriptor, "wb")) return file;
  const std::string error = LastError();
  close(descriptor);
  return Fail("{}", error);
}

Result<> FlushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0 || fsync(fileno(file)) != 0) return Fail("{}", LastError());
  return {};
}

void FlushFolder(const std::string& path) {
  const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  fsync(folder);
  close(folder);
}

std::string LastError() { return std::generic_category().message(errno); }

SocketBreaker::SocketBreaker(intptr_t socket)
    : socket_(fcntl(static_cast<int>(socket), F_DUPFD_CLOEXEC, 0)) {}

SocketBreaker::~SocketBreaker() { close(static_cast<int>(socket_)); }

void SocketBreaker::Break() const { shutdown(static_cast<int>(socket_), SHUT_RDWR); }

}  // namespace vexo::platform

#ifdef __SANITIZE_ADDRESS__
// Keeps the OpenGL driver loaded to the end; else all that its globals hold would count as leaked.
extern "C" int dlclose(void*) { return 0; }
#endif

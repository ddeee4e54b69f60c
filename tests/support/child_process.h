#pragma once

#include <sys/types.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace vexo::test {

struct ProcessOptions {
  std::string folder;                    ///< Its working folder; ours when empty.
  std::vector<std::string> environment;  ///< "NAME=value", on top of ours.
  std::string output;                    ///< A file for both its outputs; discarded when empty.
};

/// A program run beside the test, in a process group of its own. It is stopped and reaped when
/// this object goes, and killed should the thread that started it end first.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& command,
                        const ProcessOptions& options = {});
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Id() const { return id_; }
  bool IsRunning();

  /// Waits for its end. Returns its exit status, or 128 plus the signal that ended it.
  int Wait();

  /// Signals its group and waits; kills it when it has not ended within five seconds.
  int Stop(int signal = SIGTERM);

 private:
  bool Reap(int flags);

  pid_t id_;
  std::optional<int> status_;
};

struct Finished {
  int status;
  std::string output;
};

/// Runs a program to its end.
Finished RunProgram(const std::vector<std::string>& command, ProcessOptions options = {});

}  // namespace vexo::test

#include "support/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/result.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace vexo::test {

ChildProcess::ChildProcess(const std::vector<std::string>& command, const ProcessOptions& options) {
  std::vector<const char*> arguments = {"env"};
  for (const std::string& word : options.environment) arguments.push_back(word.c_str());
  for (const std::string& word : command) arguments.push_back(word.c_str());
  arguments.push_back(nullptr);
  const char* output = options.output.empty() ? "/dev/null" : options.output.c_str();

  id_ = fork();
  if (id_ < 0) Panic("cannot start " + command.front());
  if (id_ > 0) {
    setpgid(id_, id_);
    return;
  }
  // Only plain system calls from here on: another thread may have held any lock.
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
  dup2(open(output, O_WRONLY | O_CREAT | O_APPEND, 0644), STDOUT_FILENO);
  dup2(STDOUT_FILENO, STDERR_FILENO);
  close_range(STDERR_FILENO + 1, ~0u, 0);
  if (options.folder.empty() || chdir(options.folder.c_str()) == 0) {
    execv("/usr/bin/env", const_cast<char* const*>(arguments.data()));
  }
  _exit(127);
}

bool ChildProcess::IsRunning() { return !Reap(WNOHANG); }

int ChildProcess::Wait() {
  while (!Reap(0)) continue;
  return *status_;
}

int ChildProcess::Stop(int signal) {
  if (IsRunning()) {
    kill(-id_, signal);
    if (!WaitUntil([&] { return !IsRunning(); }, std::chrono::seconds(5))) kill(-id_, SIGKILL);
  }
  return Wait();
}

bool ChildProcess::Reap(int flags) {
  if (int status; !status_ && waitpid(id_, &status, flags) == id_) {
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return status_.has_value();
}

Finished RunProgram(const std::vector<std::string>& command, ProcessOptions options) {
  const TempDir scratch;
  options.output = scratch.Path("output");
  const int status = ChildProcess(command, options).Wait();
  return {status, scratch.Read("output")};
}

}  // namespace vexo::test

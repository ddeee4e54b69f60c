#include "support/jack/sound_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/platform.h"
#include "support/wait.h"

namespace vexo::test {
namespace {

// Clients of the same name collide even on different servers, so the tests take turns with one.
constexpr char kName[] = "vexo-test";

}  // namespace

SoundServer::SoundServer(int rate, int frames) : rate_(rate), frames_(frames) {
  const std::string path = fmt::format("{}/{}.lock", platform::GetTempPath(), kName);
  lock_ = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  if (flock(lock_, LOCK_EX) != 0) Panic("cannot lock " + path);
  setenv("JACK_DEFAULT_SERVER", kName, 1);
  setenv("JACK_NO_START_SERVER", "1", 1);
  Start();
}

SoundServer::~SoundServer() {
  server_.reset();
  close(lock_);
}

void SoundServer::Kill() { server_->Stop(SIGKILL); }

std::shared_ptr<void> SoundServer::Freeze() {
  const pid_t id = server_->Id();
  kill(id, SIGSTOP);
  return std::shared_ptr<void>(nullptr, [id](void*) { kill(id, SIGCONT); });
}

void SoundServer::Start() {
  const std::vector<std::string> command = {"jackd",
                                            "-n",
                                            kName,
                                            "--no-realtime",
                                            "--sync",
                                            "-t",
                                            "2000",
                                            "-d",
                                            "dummy",
                                            "-r",
                                            std::to_string(rate_),
                                            "-p",
                                            std::to_string(frames_)};
  const bool started = WaitUntil([&] {
    if (!server_ || !server_->IsRunning()) {
      server_.emplace(command, ProcessOptions{.environment = {"JACK_NO_AUDIO_RESERVATION=1"}});
    }
    return RunProgram({"jack_lsp"}).output.find("system:playback_2") != std::string::npos;
  });
  if (!started) Panic("the sound server did not start");
}

}  // namespace vexo::test

#include "support/jack/sound_server.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/platform.h"
#include "support/wait.h"

namespace vexo::test {
namespace {

// JACK has room for eight server names on a machine, so tests take turns with a few.
constexpr int kNames = 3;

}  // namespace

SoundServer::SoundServer(int rate, int frames) : rate_(rate), frames_(frames) {
  int attempt = 0;
  const auto claim_name = [&] {
    name_ = fmt::format("vexo-test-{}", attempt++ % kNames);
    const std::string path = fmt::format("{}/{}.lock", platform::GetTempPath(), name_);
    lock_ = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (flock(lock_, LOCK_EX | LOCK_NB) == 0) return true;
    close(lock_);
    return false;
  };
  if (!WaitUntil(claim_name, std::chrono::minutes(4))) Panic("no sound server name came free");
  setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
  setenv("JACK_NO_START_SERVER", "1", 1);
  Start();
}

SoundServer::~SoundServer() {
  server_.reset();
  close(lock_);
}

void SoundServer::Kill() { server_->Stop(SIGKILL); }

void SoundServer::Start() {
  const std::vector<std::string> command = {"jackd",
                                            "-n",
                                            name_,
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
    // Two servers that start at the same moment can trip over each other.
    if (!server_ || !server_->IsRunning()) {
      server_.emplace(command, ProcessOptions{.environment = {"JACK_NO_AUDIO_RESERVATION=1"}});
    }
    return RunProgram({"jack_lsp"}).output.find("system:playback_2") != std::string::npos;
  });
  if (!started) Panic("the sound server did not start");
}

}  // namespace vexo::test

#pragma once

#include <sys/resource.h>

#include <csignal>

namespace vexo::test {

/// While it lives, no file of this process can grow beyond `room_bytes`: writes fail as they do on
/// a full disk, for root too.
class FullDisk {
 public:
  explicit FullDisk(rlim_t room_bytes = 0) : previous_handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    const rlimit limit = {room_bytes, previous_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_handler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  void (*previous_handler_)(int);
  rlimit previous_;
};

}  // namespace vexo::test

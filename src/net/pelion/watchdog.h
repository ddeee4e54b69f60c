#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <thread>

#include "net/connection.h"
#include "platform/platform.h"

namespace vexo::net::pelion {

/// Breaks a connection on a stop or a stall. libssh's SFTP calls have no other way out: they wait
/// for the server for ever.
class Watchdog {
 public:
  Watchdog(intptr_t socket, Patience patience);

  void NoteProgress() { last_progress_ = std::chrono::steady_clock::now(); }

  /// Why it broke the connection; empty when it has not.
  std::string_view Verdict() const;

 private:
  void Watch(std::stop_token dismissed);

  const platform::SocketBreaker breaker_;
  const Patience patience_;
  std::atomic<std::chrono::steady_clock::time_point> last_progress_;
  std::atomic<bool> stalled_ = false;
  std::jthread thread_;
};

}  // namespace vexo::net::pelion

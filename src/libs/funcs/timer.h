#pragma once

#include <chrono>
#include <functional>
#include <stop_token>
#include <thread>

#include "libs/funcs/clock.h"

namespace vexo {

/// Pauses the calling thread. Returns false, at once, when a stop is requested.
bool Delay(std::chrono::milliseconds duration, std::stop_token stop = {});

/// The same for a long pause, which passes as `clock` says.
bool Delay(const Clock& clock, std::chrono::seconds duration, std::stop_token stop);

/// Runs a task on a thread of its own, again and again. The pause begins when a run has ended, so
/// runs never overlap. Destroying the timer asks a run in progress to stop and waits for it.
class RepeatingTimer {
 public:
  using Task = std::function<void(std::stop_token)>;

  RepeatingTimer(std::chrono::milliseconds pause, Task task);
  RepeatingTimer(std::chrono::milliseconds first_pause, std::chrono::milliseconds pause, Task task);

  /// With a long pause, which passes as `clock` says.
  RepeatingTimer(const Clock& clock, std::chrono::seconds pause, Task task);

  /// Asks without waiting, so that several timers can wind down side by side.
  void RequestStop() { thread_.request_stop(); }

 private:
  std::jthread thread_;
};

}  // namespace vexo

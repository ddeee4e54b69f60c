#include "net/pelion/watchdog.h"

#include <functional>

#include "libs/funcs/timer.h"

namespace vexo::net::pelion {

Watchdog::Watchdog(intptr_t socket, Patience patience)
    : breaker_(socket),
      patience_(std::move(patience)),
      last_progress_(std::chrono::steady_clock::now()),
      thread_(std::bind_front(&Watchdog::Watch, this)) {}

std::string_view Watchdog::Verdict() const {
  if (patience_.stop.stop_requested()) return kCancelled;
  return stalled_ ? kStalled : "";
}

void Watchdog::Watch(std::stop_token dismissed) {
  const std::stop_callback on_stop(patience_.stop, [this] { breaker_.Break(); });
  while (!stalled_ && Delay(std::chrono::milliseconds(100), dismissed)) {
    stalled_ = std::chrono::steady_clock::now() - last_progress_.load() > patience_.limits.stall;
  }
  if (stalled_) breaker_.Break();
}

}  // namespace vexo::net::pelion

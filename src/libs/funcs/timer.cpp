#include "libs/funcs/timer.h"

#include <condition_variable>
#include <mutex>

namespace vexo {

bool Delay(std::chrono::milliseconds duration, std::stop_token stop) {
  std::mutex mutex;
  std::unique_lock lock(mutex);
  std::condition_variable_any().wait_for(lock, stop, duration, [] { return false; });
  return !stop.stop_requested();
}

bool Delay(const Clock& clock, std::chrono::seconds duration, std::stop_token stop) {
  constexpr std::chrono::milliseconds kGlance(50);
  const auto end = clock.Steady() + duration;
  while (clock.Steady() < end && Delay(kGlance, stop)) continue;
  return !stop.stop_requested();
}

RepeatingTimer::RepeatingTimer(std::chrono::milliseconds pause, Task task)
    : RepeatingTimer(pause, pause, std::move(task)) {}

RepeatingTimer::RepeatingTimer(std::chrono::milliseconds first_pause,
                               std::chrono::milliseconds pause, Task task)
    : thread_([first_pause, pause, task = std::move(task)](std::stop_token stop) {
        for (auto wait = first_pause; Delay(wait, stop); wait = pause) task(stop);
      }) {}

RepeatingTimer::RepeatingTimer(const Clock& clock, std::chrono::seconds pause, Task task)
    : thread_([&clock, pause, task = std::move(task)](std::stop_token stop) {
        while (Delay(clock, pause, stop)) task(stop);
      }) {}

}  // namespace vexo

#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

#include "gui/zunt/driver.h"

namespace vexo::zunt::gl {

/// The tasks of one thread, first in, first out. Once closed it takes no more, but still gives
/// those that it holds.
class TaskQueue {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  static constexpr size_t kCapacity = 256;
  enum class WhenFull { kWait, kOverfill };

  /// `wake` rouses a reader that sleeps elsewhere. It is never called after `Close`.
  explicit TaskQueue(std::function<void()> wake = {}) : wake_(std::move(wake)) {}

  /// False when the queue is closed.
  bool Post(Task task, WhenFull when_full = WhenFull::kOverfill);

  /// The task joins the queue at that time, unless the queue is closed by then.
  void PostAt(TimePoint due, Task task);

  /// Waits for the next task. Gives none at the deadline, or when closed and empty.
  Task Take(TimePoint deadline = TimePoint::max());

  void Close();
  size_t Length() const;

 private:
  const std::function<void()> wake_;
  mutable std::mutex mutex_;
  std::condition_variable has_task_, has_room_;
  std::deque<Task> tasks_;
  std::multimap<TimePoint, Task> delayed_;
  bool closed_ = false;
};

}  // namespace vexo::zunt::gl

#include "gui/zunt/drivers/gl/task_queue.h"

namespace vexo::zunt::gl {

bool TaskQueue::Post(Task task, WhenFull when_full) {
  std::unique_lock lock(mutex_);
  if (when_full == WhenFull::kWait) {
    has_room_.wait(lock, [&] { return closed_ || tasks_.size() < kCapacity; });
  }
  if (closed_) return false;
  tasks_.push_back(std::move(task));
  has_task_.notify_one();
  if (wake_) wake_();
  return true;
}

void TaskQueue::PostAt(TimePoint due, Task task) {
  const std::lock_guard lock(mutex_);
  if (closed_) return;
  delayed_.emplace(due, std::move(task));
  has_task_.notify_one();
}

Task TaskQueue::Take(TimePoint deadline) {
  std::unique_lock lock(mutex_);
  for (TimePoint now; (now = TimePoint::clock::now()) < deadline;) {
    while (!closed_ && !delayed_.empty() && delayed_.begin()->first <= now) {
      tasks_.push_back(std::move(delayed_.extract(delayed_.begin()).mapped()));
    }
    if (!tasks_.empty()) {
      Task task = std::move(tasks_.front());
      tasks_.pop_front();
      has_room_.notify_one();
      return task;
    }
    if (closed_) {
      // Released here, on the reader's thread and without the lock, as if they had run.
      const auto never_due = std::exchange(delayed_, {});
      lock.unlock();
      break;
    }
    const TimePoint until =
        delayed_.empty() ? deadline : std::min(deadline, delayed_.begin()->first);
    has_task_.wait_until(lock, until);
  }
  return nullptr;
}

void TaskQueue::Close() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
  has_task_.notify_all();
  has_room_.notify_all();
}

size_t TaskQueue::Length() const {
  const std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace vexo::zunt::gl

#pragma once

#include <chrono>
#include <memory>

#include "gui/zunt/driver.h"

namespace vexo::zunt {

/// Runs a task later on the UI thread, unless it is stopped, started anew or destroyed first. The
/// task itself may do any of these.
class UiTimer {
 public:
  explicit UiTimer(Driver& driver) : driver_(driver) {}
  UiTimer(const UiTimer&) = delete;
  UiTimer& operator=(const UiTimer&) = delete;

  /// Runs `task` once.
  void Start(std::chrono::milliseconds delay, Task task);
  /// Runs `task` after `delay` and from then on every `period`.
  void Repeat(std::chrono::milliseconds delay, std::chrono::milliseconds period, Task task);
  void Stop() { task_.reset(); }
  bool Running() const { return task_ != nullptr; }

 private:
  void Arm(std::chrono::milliseconds delay);

  Driver& driver_;
  std::shared_ptr<Task> task_;          // The driver's queue holds it weakly.
  std::chrono::milliseconds period_{};  // Zero for a single run.
};

}  // namespace vexo::zunt

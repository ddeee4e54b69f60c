#pragma once

#include "gui/zunt/drivers/gl/stats.h"
#include "gui/zunt/drivers/gl/task_queue.h"

namespace vexo::zunt::gl {

/// What the driver shares with its windows and cursors, which may outlive it. A post to a closed
/// queue is dropped.
struct Runtime {
  Runtime();

  /// Runs a task on the main thread and waits for it. Never call it on that thread.
  void SyncDriver(const Task& task);

  TaskQueue PendingDriver;  ///< For the main thread.
  TaskQueue PendingApp;     ///< For the UI thread.
  DriverStats Stats;
};

}  // namespace vexo::zunt::gl

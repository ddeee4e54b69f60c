#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <stop_token>
#include <thread>

#include "gui/zunt/driver.h"

namespace vexo::app {

/// The thread on which the engine is started, stopped and restarted, away from the UI thread: a
/// sound card may hold any of these up for as long as it does not answer. The program owns the one
/// thread, so that no window that asked for the work waits for it, and a shutdown waits for it
/// only a while. UI thread only.
class EngineThread {
 public:
  explicit EngineThread(zunt::Driver& driver) : driver_(driver) {}
  /// Joins the work under way.
  ~EngineThread() = default;
  EngineThread(const EngineThread&) = delete;
  EngineThread& operator=(const EngineThread&) = delete;

  /// Does the work, and returns what the UI thread is to make of its outcome.
  using Work = std::function<zunt::Task(std::stop_token)>;

  /// Runs `work` on a thread of its own, once the work before it has ended. The task that it
  /// returns is posted once the work counts as ended, so that whatever the outcome lets the
  /// operator do next finds the thread free.
  void Run(Work work);

  /// Whether the work given last is still under way.
  bool Busy() const;

  /// Waits at most `patience` for the work under way and joins it. False when it is still under
  /// way then: it is held up in the sound card's driver and can be neither joined nor outlived by
  /// what it uses, so the process must end without destroying what the work uses.
  bool Join(std::chrono::milliseconds patience);

 private:
  zunt::Driver& driver_;
  std::future<void> ended_;
  std::jthread thread_;  // Last, so that it is joined while `ended_` is still there.
};

}  // namespace vexo::app

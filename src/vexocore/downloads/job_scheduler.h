#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <stop_token>
#include <string>
#include <utility>

#include "vexocore/downloads/job_run.h"
#include "vexocore/downloads/job_store.h"

namespace vexo::core {

/// Runs each active job at its minute of the hours that its plan marks, once in each. It should
/// outlive a restart of the engine, since it remembers which jobs have run.
class JobScheduler {
 public:
  static constexpr std::chrono::seconds kPeriod{30};

  /// Loads the jobs.
  JobScheduler(JobStore& store, JobServices services);

  /// The handler of "reloadJobs". For any thread; it does not wait for a run.
  void OnReloadJobs();

  /// Runs the first job that is due, to its end. To be called every `kPeriod` while the stream
  /// runs, by one thread at a time.
  void Tick(const SettingsClass& settings, std::stop_token stop = {});

 private:
  Joblist CurrentJobs();

  JobStore& store_;
  const JobServices services_;

  std::mutex reloading_;  ///< Keeps an older list from replacing a newer one.
  std::mutex mutex_;
  Joblist jobs_;

  /// By job file, the date and hour of the last good run. Only `Tick` uses it.
  std::map<std::string, std::pair<Date, int>> last_runs_;
};

}  // namespace vexo::core

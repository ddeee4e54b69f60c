#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "vexocore/downloads/job_data.h"
#include "vexocore/settings/keys.h"
#include "vexocore/settings/logs.h"

namespace vexo::core {

/// The file that a new job of this name gets: "news.mp3" gives "news.job".
std::string JobFileName(std::string_view name);

/// The job files. For any thread; the editor and the scheduler must share one store, so that a run
/// never undoes an edit. A failed write or removal is logged as well as returned.
class JobStore {
 public:
  JobStore(std::string job_dir, Keys& keys, Logs& logs);

  /// The active jobs, or with `nocheck` all, in the order of their files' names.
  Joblist GetJobs(bool nocheck);

  Result<JobData> GetJob(const std::string& file);

  /// The job, ready to run, if it is planned for that day (0 is Monday) and hour.
  std::optional<JobData> LoadJob(const std::string& file, int day, int hour);

  /// Writes the job whole. Sets its `Rename` by its `RenameTo`, and the `File` of a new job.
  Result<> SaveJob(JobData& job);

  Result<> RemoveJob(const JobData& job);

  /// Changes only that line of the file as it is now. A job that was removed stays removed.
  Result<> SaveLastHour(const std::string& file, int hour);

 private:
  Result<std::string> PathOf(const std::string& file) const;
  Result<std::string> Format(const JobData& job);
  JobData Parse(const std::string& file, std::string_view text);
  std::string Decipher(const std::string& key, const std::string& sealed, JobData& job);
  Result<> Logged(std::string_view action, std::string_view job, Result<> outcome);

  const std::string job_dir_;
  Keys& keys_;
  Logs& logs_;
  std::mutex mutex_;
  std::set<std::string> reported_secrets_;  ///< The folder may be read every 30 s.
};

}  // namespace vexo::core

#include "vexocore/downloads/job_scheduler.h"

namespace vexo::core {

JobScheduler::JobScheduler(JobStore& store, JobServices services)
    : store_(store), services_(std::move(services)) {
  OnReloadJobs();
}

void JobScheduler::OnReloadJobs() {
  const std::lock_guard reloading(reloading_);
  Joblist jobs = store_.GetJobs(false);
  const std::lock_guard lock(mutex_);
  jobs_ = std::move(jobs);
}

void JobScheduler::Tick(const SettingsClass& settings, std::stop_token stop) {
  const Joblist jobs = CurrentJobs();
  if (jobs.empty()) return OnReloadJobs();

  const LocalTime now = services_.clock.Local();
  const std::pair this_hour(now.GetDate(), now.hour);
  for (const JobData& listed : jobs) {
    if (listed.Time != now.minute || last_runs_[listed.File] == this_hour) continue;
    // Read afresh, so that an edit of anything but the minute needs no reload.
    const std::optional<JobData> job = store_.LoadJob(listed.File, now.Weekday(), now.hour);
    if (!job) continue;
    if (DoDownload(*job, settings, services_, stop)) {
      last_runs_[job->File] = this_hour;
      store_.SaveLastHour(job->File, now.hour);
    }
    return;
  }
}

Joblist JobScheduler::CurrentJobs() {
  const std::lock_guard lock(mutex_);
  return jobs_;
}

}  // namespace vexo::core

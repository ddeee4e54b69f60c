#include "vexo/editing/job_editing.h"

#include <algorithm>

#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"
#include "net/tulk/http.h"
#include "vexo/editing/typed_name.h"
#include "vexocore/downloads/sources.h"

namespace vexo::app::editing {
namespace {

const std::string kMarked = "x";
const std::string kFree = ".";

bool HasCredentials(const JobForm& form) {
  return form.authorize && (!Trim(form.http_username).empty() || !Trim(form.http_password).empty());
}

/// The host address of the other protocols, without its own protocol's prefix.
std::string HostAddress(const JobForm& form) {
  std::string host = JoinToSlash(Trim(form.host));
  const std::string prefix = ToLower(form.type) + "://";
  if (host.starts_with(prefix)) host.erase(0, prefix.size());
  return host;
}

}  // namespace

WeekPlan PlanOf(const core::JobData& job) {
  WeekPlan plan{};
  for (int day = 0; day < kDaysPerWeek; ++day) {
    for (int hour = 0; hour < kHoursPerDay; ++hour)
      plan[day][hour] = job.Weekdata[day][hour] == kMarked;
  }
  return plan;
}

void SetPlan(core::JobData& job, const WeekPlan& plan) {
  for (int day = 0; day < kDaysPerWeek; ++day) {
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
      job.Weekdata[day][hour] = plan[day][hour] ? kMarked : kFree;
    }
  }
}

std::string TypedHttpAddress(const JobForm& form) {
  return ReplaceAll(Trim(form.http_address), "\\", "/");
}

Result<std::string> CheckHttpAddress(const JobForm& form, const std::string& cert_dir,
                                     const Clock& clock, std::stop_token stop) {
  const std::string typed = TypedHttpAddress(form);
  // The bundle as it is kept: refreshing it is the run's work, and could outlast the time limit.
  const net::Trust trust = core::HttpTrust(typed, cert_dir, "", clock, {.stop = stop});
  const Result<std::string> reached = net::tulk::CheckAddress(
      typed, trust,
      {.stop = std::move(stop),
       .time_limit = std::chrono::duration_cast<std::chrono::milliseconds>(kAddressCheckLimit)});
  if (!reached) return reached;
  if (HasCredentials(form)) return typed;
  return reached;
}

void CopyForm(const JobForm& form, const std::string& http_address, core::JobData& job) {
  SetPlan(job, form.plan);
  job.Retries = form.retries;
  job.Time = form.time;
  job.Timeout = form.timeout;
  job.Rename = form.rename;
  // A rename that is switched off must not come back with the next rename typed.
  job.RenameTo = form.rename ? form.rename_to : std::string();
  job.TrgDir = Trim(form.target_dir);
  job.Type = form.type;
  job.Authorize = form.authorize;

  if (form.type == kProtocols[0]) {
    job.Address = http_address;
    job.Username = Trim(form.http_username);
    job.Password = Trim(form.http_password);
    job.Servername.clear();
    job.Filename.clear();
    job.SrcDir.clear();
    job.Certfile.clear();
    job.Passphrase.clear();
    job.DeleteAfter = false;
    return;
  }
  const bool local = form.type == "LOCAL";
  job.Address = local ? std::string() : HostAddress(form);
  job.Port = local ? std::string() : Trim(form.port);
  job.Servername = form.type == "FTPS" ? Trim(form.server_name) : std::string();
  job.Username = local ? std::string() : Trim(form.username);
  job.Password = local ? std::string() : Trim(form.password);
  const bool sftp = form.type == "SFTP";
  job.Certfile = sftp ? Trim(form.certificate) : std::string();
  job.Passphrase = sftp ? Trim(form.passphrase) : std::string();
  job.DeleteAfter = form.delete_after;
  job.SrcDir = Trim(form.src_dir);
  job.Filename = Trim(form.file_name);
}

void StoreDownloadMail(core::SettingsClass& settings, bool on, std::string_view addresses,
                       std::string_view subject, std::string_view message) {
  settings.DlMailError = on;
  settings.DownloadTo = Split(Trim(addresses), "\n");
  for (std::string& address : settings.DownloadTo) address = Trim(address);
  settings.DownloadSubject = Trim(subject);
  std::string text(message);
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  settings.DownloadMessage = std::move(text);
}

Result<> CheckDownloadMail(const core::SettingsClass& settings) {
  if (!settings.DlMailError) return {};
  if (Trim(Join(settings.DownloadTo, "")).empty()) return Fail("No address supplied");
  if (settings.DownloadSubject.empty()) return Fail("Subject text is empty");
  return {};
}

JobEditing::JobEditing(core::JobStore& store, std::function<void()> jobs_changed)
    : store_(store), jobs_changed_(std::move(jobs_changed)) {}

void JobEditing::Reload() {
  jobs_ = store_.GetJobs(true);
  std::ranges::stable_sort(jobs_, {}, &core::JobData::Time);
  if (Selected() < 0) selected_file_.clear();
}

int JobEditing::Selected() const {
  if (selected_file_.empty()) return -1;
  const auto found = std::ranges::find(jobs_, selected_file_, &core::JobData::File);
  return found == jobs_.end() ? -1 : static_cast<int>(found - jobs_.begin());
}

core::JobData* JobEditing::SelectedJob() {
  const int index = Selected();
  return index < 0 ? nullptr : &jobs_[index];
}

void JobEditing::Select(int index) {
  const bool listed = index >= 0 && index < std::ssize(jobs_);
  selected_file_ = listed ? jobs_[index].File : std::string();
}

Result<> JobEditing::New(std::string_view typed_name) {
  const Result<std::string> name = CheckTypedName(typed_name, kJobName);
  if (!name) return Fail(name);
  Reload();
  // Compared without case: on some systems "News.job" is the file "news.job".
  const std::string file = core::JobFileName(*name);
  const auto has_file = [&](const core::JobData& job) {
    return ToLower(job.File) == ToLower(file);
  };
  if (std::ranges::any_of(jobs_, has_file) || store_.GetJob(file)) {
    return Fail("A job \"{}\" already exists!", *name);
  }

  core::JobData job{.Type = "", .Name = *name, .Retries = 0, .Timeout = 0};
  for (auto& day : job.Weekdata) day.fill("");
  const Result<> saved = store_.SaveJob(job);
  if (!saved) return saved;
  jobs_changed_();
  Reload();
  selected_file_ = job.File;
  if (Selected() < 0) return Fail("The job \"{}\" could not be read back.", *name);
  return {};
}

Result<> JobEditing::RemoveSelected() {
  const core::JobData* job = SelectedJob();
  if (!job) return Fail("Nothing selected");
  const Result<> removed = store_.RemoveJob(*job);
  jobs_changed_();
  selected_file_.clear();
  Reload();
  return removed;
}

Result<> JobEditing::SaveSelected() {
  core::JobData* job = SelectedJob();
  if (!job) return Fail("No job selected.");
  const Result<> saved = store_.SaveJob(*job);
  if (!saved) return saved;
  jobs_changed_();
  Reload();
  return {};
}

}  // namespace vexo::app::editing

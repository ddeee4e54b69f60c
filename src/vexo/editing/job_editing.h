#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "libs/funcs/clock.h"
#include "platform/result.h"
#include "vexocore/downloads/job_store.h"
#include "vexocore/settings/settings.h"

namespace vexo::app::editing {

/// A weekly plan as the plan grid holds it: by day (0 is Monday) and hour.
using WeekPlan = std::array<std::array<bool, kHoursPerDay>, kDaysPerWeek>;

/// Only the exact text "x" marks an hour.
WeekPlan PlanOf(const core::JobData& job);
void SetPlan(core::JobData& job, const WeekPlan& plan);

/// The protocols, in the order in which the editor offers them.
inline constexpr std::array<std::string_view, 5> kProtocols = {"HTTP", "FTP", "FTPS", "SFTP",
                                                               "LOCAL"};

/// What the job editor's fields hold, as typed. A save copies it into the job.
struct JobForm {
  WeekPlan plan{};
  int64_t time = 0;
  int64_t retries = 0;
  int64_t timeout = 1;
  bool rename = false;
  std::string rename_to;
  std::string target_dir;
  std::string type = "HTTP";
  bool authorize = false;
  // The HTTP box.
  std::string http_address;
  std::string http_username;
  std::string http_password;
  // The box of the other protocols.
  std::string host;
  std::string port;
  std::string server_name;
  std::string src_dir;
  std::string file_name;
  bool delete_after = false;
  std::string username;
  std::string password;
  std::string certificate;
  std::string passphrase;

  bool operator==(const JobForm&) const = default;
};

/// How long the check of an HTTP address may wait for its server.
inline constexpr std::chrono::seconds kAddressCheckLimit{10};

/// The form's HTTP address as the check takes it: trimmed, with '/' for every '\'.
std::string TypedHttpAddress(const JobForm& form);

/// Fetches the form's HTTP address once, without credentials and without its body, as the job's run
/// would: trusting the same certificates, and from https following redirects on https only. Gives
/// the address to store: the one at which the redirects end, or the typed one when the job logs in,
/// so that a password never follows a link to another place. Only http and https are fetched. Waits
/// at most `kAddressCheckLimit`, or until `stop`. `cert_dir` is the certificates folder.
Result<std::string> CheckHttpAddress(const JobForm& form, const std::string& cert_dir,
                                     const Clock& clock, std::stop_token stop = {});

/// Copies the form into the job, as a save stores it. `http_address` is what the check gave; other
/// protocols ignore it.
void CopyForm(const JobForm& form, const std::string& http_address, core::JobData& job);

/// Puts the download-error mail's fields into the settings as they are stored: one address for each
/// line, the subject trimmed, the message without blank lines at its end.
void StoreDownloadMail(core::SettingsClass& settings, bool on, std::string_view addresses,
                       std::string_view subject, std::string_view message);

/// While the mail is on, a job is saved only with an address and a subject for it.
Result<> CheckDownloadMail(const core::SettingsClass& settings);

/// The jobs of the jobs folder as the operator edits them. A job is its file: it is read, written
/// and removed by the file that it came from, whatever its name says. The list is in the order of
/// the jobs' minutes, and jobs of one minute keep the order of their files.
class JobEditing {
 public:
  /// `jobs_changed` runs after every job file written or removed, so that the scheduler reloads.
  JobEditing(core::JobStore& store, std::function<void()> jobs_changed);

  /// Reads every job again, active or not. The selection follows its file, or is dropped when the
  /// file has gone. Edits of the copies in memory are dropped.
  void Reload();

  const core::Joblist& Jobs() const { return jobs_; }
  /// The selected job's index, or -1.
  int Selected() const;
  /// The copy in memory of the selected job, which the editor changes; null when none is selected.
  core::JobData* SelectedJob();
  /// Selects by index; one that is out of range selects none.
  void Select(int index);

  /// Writes an empty, inactive job under a typed name and selects it. A name that is empty, holds a
  /// "." or is unfit for a file, and one whose file another job has, are refused.
  Result<> New(std::string_view typed_name);
  /// Deletes the selected job's file; none is selected afterwards.
  Result<> RemoveSelected();
  /// Writes the selected job's copy. The selection follows it to its new place in the list.
  Result<> SaveSelected();

 private:
  core::JobStore& store_;
  std::function<void()> jobs_changed_;
  core::Joblist jobs_;
  std::string selected_file_;  // Empty for none.
};

}  // namespace vexo::app::editing

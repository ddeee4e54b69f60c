// The downloads page's saving: the check of an HTTP address on a thread of its own, the writing of
// the job and of the download-error mail's settings, and what a refused save shows or logs.

#include "vexo/config/downloads_page.h"

#include "libs/funcs/text.h"
#include "platform/platform.h"

namespace vexo::app::config {

void DownloadsPage::Flush(FlushMoment moment) {
  AppCells& cells = program_.cells;
  if (moment == FlushMoment::kClose) {
    // The window goes once this returns: a check under way is waited for, and one that the pending
    // edit needs is made here, within its time limit.
    if (pending_) {
      checker_.join();
      pending_->closing = true;
      TakeCheckedAddress();
    }
    if (cells.JOBCHANGED && editing_.SelectedJob()) SaveJobData(true, [](bool) {});
    cells.JOBCHANGED = false;
    return;
  }
  if (pending_) return;
  if (!editing_.SelectedJob()) {
    cells.JOBCHANGED = false;
    return;
  }
  if (cells.JOBCHANGED) SaveJobData(false, [](bool) {});
}

/// Copies the editor into the shown job and writes it. An HTTP address is checked first, on
/// `checker_`, while the window goes on; on closing, at once.
void DownloadsPage::SaveJobData(bool closing, Then then) {
  editing::JobForm form = ReadForm();
  if (form.type != editing::kProtocols[kHttp]) {
    FinishSave(form, std::string(), closing, then);
    return;
  }
  if (closing) {
    FinishSave(form, editing::CheckHttpAddress(form, program_.settings.CertDir, program_.clock),
               closing, then);
    return;
  }
  pending_ = Pending{form, closing, std::move(then)};
  // Copied here: the settings are the UI thread's.
  const std::string cert_dir = program_.settings.CertDir;
  checker_ = std::jthread([this, form, cert_dir, &clock = program_.clock,
                           alive = std::weak_ptr(alive_)](std::stop_token stop) {
    platform::NameThisThread("address check");
    Result<std::string> address = editing::CheckHttpAddress(form, cert_dir, clock, stop);
    {
      const std::lock_guard lock(checked_mutex_);
      checked_ = std::move(address);
    }
    // Never waits, so that a closing window that joins this thread cannot be kept waiting.
    program_.driver.Post([this, alive] {
      if (const auto still = alive.lock(); still && *still) TakeCheckedAddress();
    });
  });
}

void DownloadsPage::TakeCheckedAddress() {
  std::optional<Result<std::string>> address;
  {
    const std::lock_guard lock(checked_mutex_);
    address.swap(checked_);
  }
  if (!address || !pending_) return;
  const Pending pending = std::move(*pending_);
  pending_.reset();
  FinishSave(pending.form, *address, pending.closing, pending.then);
}

void DownloadsPage::FinishSave(const editing::JobForm& form,
                               const Result<std::string>& http_address, bool closing,
                               const Then& then) {
  core::JobData* job = editing_.SelectedJob();
  if (!job) {
    then(false);
    return;
  }
  if (!http_address) {
    Refuse(closing, "Error",
           fmt::format("The HTTP address returned an error:\n{}", http_address.error()));
    then(false);
    return;
  }
  if (const Result<> mail = editing::CheckDownloadMail(program_.settings); !mail) {
    Refuse(closing, "Warning", mail.error());
    then(false);
    return;
  }
  editing::CopyForm(form, *http_address, *job);
  // The address field shows what was stored, unless it was typed in meanwhile.
  editing::JobForm stored = form;
  if (form.type == editing::kProtocols[kHttp]) {
    if (httpaddress_->Text() == form.http_address) httpaddress_->SetText(job->Address);
    stored.http_address = job->Address;
  } else if (form.type != editing::kProtocols[kLocal]) {
    if (ftpaddress_->Text() == form.host) ftpaddress_->SetText(job->Address);
    stored.host = job->Address;
  }
  const std::string name = job->Name;
  if (const Result<> saved = editing_.SaveSelected(); !saved) {
    Refuse(closing, "Error", fmt::format("Could not save job {}:\n{}", name, saved.error()));
    then(false);
    return;
  }
  if (program_.cells.EMAILCHANGED && program_.store.SaveConfig(program_.settings)) {
    program_.cells.EMAILCHANGED = false;
  }
  // What was typed while the address was being checked is still to be saved.
  const bool edited_since = !closing && ReadForm() != stored;
  program_.cells.JOBCHANGED = edited_since;
  saveJob_->SetEnabled(edited_since);
  if (!closing) ShowJobs();
  then(true);
}

/// A save that is refused keeps the edit pending; while the window closes, the log says so.
void DownloadsPage::Refuse(bool closing, std::string_view title, std::string_view text) {
  if (!closing) {
    frame_.ShowMessage2(title, text);
    return;
  }
  const core::JobData* job = editing_.SelectedJob();
  program_.logs.WriteLog(fmt::format("Could not save job {}:", job ? job->Name : ""),
                         fmt::format("{}: {}", title, ReplaceLineBreaks(text, " ")));
}

}  // namespace vexo::app::config

#include "vexo/config/downloads_page.h"

#include <algorithm>

#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"
#include "platform/platform.h"
#include "vexocore/mail/email_vars.h"

namespace vexo::app::config {
namespace {

using namespace zunt;

constexpr int kHttp = 0;
constexpr int kFtps = 2;
constexpr int kSftp = 3;
constexpr int kLocal = 4;

void SetVisible(const std::vector<Control*>& controls, bool visible) {
  for (Control* control : controls) control->SetVisible(visible);
}

void SetEnabled(const std::vector<Control*>& controls, bool enabled) {
  for (Control* control : controls) {
    if (auto* widget = dynamic_cast<tovu::Widget*>(control)) widget->SetEnabled(enabled);
  }
}

}  // namespace

DownloadsPage::DownloadsPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : frame_(frame),
      program_(frame.Program()),
      units_(frame.Units()),
      editing_(program_.jobs, [&events = program_.events] { events.reloadJobs.Fire(); }) {
  BuildList(page);
  BuildCommonView(page);
  BuildSourceView(page);
  BuildEmailView(page);
  BindHandlers();
  program_.cells.JOBCHANGED = false;
  SetView(kNoView);
}

DownloadsPage::~DownloadsPage() {
  *alive_ = false;
  for (Control* popup :
       std::initializer_list<Control*>{jobSelectMenu_.Get(), nameDialog_.Get(), chooser_.Get()}) {
    if (popup) popup->Destroy();
  }
}

void DownloadsPage::BindHandlers() {
  availableJobsReport_->OnReportMouseUpLeft(
      [this](const MouseEvent& event) { OnAvailableJobsReportLeft(event); });
  availableJobsReport_->OnReportMouseUpRight(
      [this](const MouseEvent& event) { OnAvailableJobsReportRight(event); });
  newJob_->OnButton([this] { ModifyJob(0); });
  removeJob_->OnButton([this] { ModifyJob(1); });
  saveJob_->OnButton([this] { OnSaveJob(); });
  selectionMenu_->OnMenu([this] { SetView(selectionMenu_->GetSelection()); });

  jobActive_->OnCheck([this] { OnJobActive(); });
  for (tovu::ChoiceButton* stepper : {timeCtrl_, retriesCtrl_, timeout_}) {
    stepper->OnChoiceButton([this] { OnJobFieldChanged(); });
  }
  for (tovu::MultilineTextCtrl* field :
       {renamectrl_, targetpath_, httpaddress_, usernamehttp_, passwordhttp_, ftpaddress_, ftpport_,
        ftphostname_, dirpathftp_, filenameftp_, usernameftp_, passwordftp_, certsftp_,
        passphraseftp_}) {
    field->OnText([this] { OnJobFieldChanged(); });
  }
  deleteCheck_->OnCheck([this] { OnJobFieldChanged(); });
  renamecheck_->OnCheck([this] { OnRenameCheck(); });
  authorize_->OnCheck([this] { OnAuthorize(); });
  protocolSelect_->OnRadioBox([this] { OnProtocolSelect(); });
  jobPlanReport_->OnPlan([this] { OnPlanChanged(false, false); });
  allJobBtn_->OnButton([this] { OnPlanChanged(true, false); });
  clearJobBtn_->OnButton([this] { OnPlanChanged(false, true); });

  targetSearchBtn_->OnButton(
      [this] { OnFolderChooser(targetpath_, nullptr, program_.cells.lastDir, true); });
  certSearchBtn_->OnButton(
      [this] { OnFolderChooser(nullptr, certsftp_, program_.cells.lastDir, false); });
  srcSearchBtn_->OnButton([this] {
    OnFolderChooser(dirpathftp_, filenameftp_,
                    JoinToSlash(dirpathftp_->Text(), filenameftp_->Text()), false);
  });

  dlError_->OnCheck([this] { OnDlMailFieldChanged(true); });
  dladdresstext_->OnText([this] { OnDlMailFieldChanged(true); });
  dlsubjecttext_->OnText([this] { OnDlMailFieldChanged(true); });
  dlmessagetext_->OnText([this] { OnDlMailFieldChanged(false); });
}

// The list.

void DownloadsPage::Refresh() {
  // A job whose save is under way, or was refused, keeps its edit in memory.
  const bool keeps_edit = pending_ || (program_.cells.JOBCHANGED && editing_.SelectedJob());
  if (!keeps_edit) {
    editing_.Reload();
    ShowJobs();
  }
  removeJob_->SetEnabled(!editing_.Jobs().empty());
  SetView(kNoView);
}

void DownloadsPage::ShowJobs() {
  availableJobsReport_->DeleteAllItems();
  for (const core::JobData& job : editing_.Jobs()) {
    availableJobsReport_->AddStringItem({job.Name, fmt::to_string(job.Time)});
    availableJobsReport_->SetItemForegroundColor(availableJobsReport_->GetItemCount() - 1,
                                                 job.Active ? Blue90 : Gray60);
  }
  SelectShownRow();
}

/// The list marks the job that the editor shows, wherever a refill put it.
void DownloadsPage::SelectShownRow() { availableJobsReport_->Select(editing_.Selected()); }

void DownloadsPage::OnAvailableJobsReportLeft(const MouseEvent& event) {
  if (pending_) {
    SelectShownRow();
    return;
  }
  const int row = event.Index;
  const core::Joblist& jobs = editing_.Jobs();
  const std::string file = row >= 0 && row < std::ssize(jobs) ? jobs[row].File : std::string();
  // A pending edit is saved first, whichever row was clicked; when it cannot be, the editor stays
  // with it.
  if (program_.cells.JOBCHANGED && editing_.SelectedJob()) {
    SelectShownRow();  // Until the save has ended.
    SaveJobData(false, [this, file](bool saved) {
      if (saved) {
        ShowSelection(file);
      } else {
        SelectShownRow();
      }
    });
    return;
  }
  ShowSelection(file);
}

void DownloadsPage::ShowSelection(const std::string& file) {
  const core::Joblist& jobs = editing_.Jobs();
  const auto found = std::ranges::find(jobs, file, &core::JobData::File);
  const int index =
      file.empty() || found == jobs.end() ? -1 : static_cast<int>(found - jobs.begin());
  const bool first = editing_.Selected() < 0;
  editing_.Select(index);
  SelectShownRow();
  core::JobData* job = editing_.SelectedJob();
  if (!job) {
    ClearEditor();
    return;
  }
  if (first) SetView(kCommon);
  jobActive_->Enable();
  if (job->Type.empty()) job->Type = protocolSelect_->GetStringSelection();
  EnableByProtocol(job->Type, job->Authorize);
  ShowJobData(*job);
  ApplyView();
}

void DownloadsPage::OnAvailableJobsReportRight(const MouseEvent& event) {
  if (jobSelectMenu_) jobSelectMenu_->Destroy();
  const int side = units_.Scaled(100);
  auto& menu = frame_.GetWindow().Add<tovu::Menu>(
      Point{event.ScreenPoint.X + units_.space5, event.ScreenPoint.Y + units_.space5},
      Size{side, side});
  menu.SetFont(frame_.SetupFont());
  menu.SetBackgroundColor(Gray20);
  menu.SetChoices({"new", "remove"});
  if (nameDialog_) menu.DisableChoice(0);
  if (editing_.Jobs().empty()) menu.DisableChoice(1);
  menu.OnMenu([this, &menu] {
    const int action = menu.GetSelection();
    menu.Destroy();
    ModifyJob(action);
  });
  jobSelectMenu_ = menu;
}

void DownloadsPage::ModifyJob(int action) {
  if (pending_) return;
  if (action == 0) {
    if (nameDialog_) return;
    if (program_.cells.JOBCHANGED && editing_.SelectedJob()) {
      SaveJobData(false, [this](bool saved) {
        if (saved) NewJob();
      });
      return;
    }
    NewJob();
  } else if (action == 1) {
    RemoveJob();
  }
}

void DownloadsPage::NewJob() {
  const Size size{units_.Scaled(300), units_.Scaled(200)};
  auto& dialog = frame_.GetWindow().Add<tovu::TextEnterDialog>(
      tovu::CenteredIn(frame_.GetWindow(), size), size, "Enter a name");
  dialog.SetFont(frame_.SetupFont());
  dialog.OnTextEnterDialog([this, &dialog] {
    const bool accepted = dialog.Accept();
    const std::string typed = dialog.Text();
    dialog.Destroy();
    if (!accepted) return;
    if (const Result<> made = editing_.New(typed); !made) {
      frame_.ShowMessage2("Warning", made.error());
      return;
    }
    removeJob_->Enable();
    ShowJobs();
    const std::string file = editing_.SelectedJob()->File;
    editing_.Select(-1);
    ShowSelection(file);
    MarkJobChanged();
  });
  nameDialog_ = dialog;
}

void DownloadsPage::RemoveJob() {
  if (!editing_.SelectedJob()) {
    frame_.ShowMessage2("Information", "Nothing selected");
    return;
  }
  const std::string name = editing_.SelectedJob()->Name;
  if (const Result<> removed = editing_.RemoveSelected(); !removed) {
    frame_.ShowMessage2("Error",
                        fmt::format("Could not remove job {}:\n{}", name, removed.error()));
  }
  removeJob_->SetEnabled(!editing_.Jobs().empty());
  ShowJobs();
  SetView(kNoView);
  MarkJobChanged();
}

// The editor.

void DownloadsPage::SetView(int view) {
  view_ = view >= kCommon && view <= kEmail ? view : kNoView;
  selectionMenu_->SetSelection(view_);
  ApplyView();
}

void DownloadsPage::ApplyView() {
  const int protocol = protocolSelect_->GetSelection();
  const bool source = view_ == kSource;
  SetVisible(common_, view_ == kCommon);
  SetVisible(http_, source);
  SetVisible(ftpAlways_, source);
  SetVisible(ftpRemote_, source && protocol != kLocal);
  SetVisible(ftpsOnly_, source && protocol == kFtps);
  SetVisible(sftpOnly_, source && protocol == kSftp);
  SetVisible(localOnly_, source && protocol == kLocal);
  SetVisible(email_, view_ == kEmail);
}

void DownloadsPage::ShowJobData(const core::JobData& job) {
  jobActive_->SetChecked(job.Active);
  name_->SetText(job.Name);
  renamecheck_->SetChecked(job.Rename);
  renamectrl_->SetEnabled(job.Rename);
  renamectrl_->SetText(job.RenameTo);
  targetpath_->SetText(job.TrgDir);
  timeCtrl_->SetSelection(job.Time);
  timeout_->SetSelection(job.Timeout);
  retriesCtrl_->SetSelection(job.Retries);
  jobPlanReport_->SetData(editing::PlanOf(job));
  protocolSelect_->SetStringSelection(job.Type);

  const bool http = job.Type == editing::kProtocols[kHttp];
  const bool local = job.Type == editing::kProtocols[kLocal];
  httpaddress_->SetText(http ? job.Address : "");
  authorize_->SetChecked(http && job.Authorize);
  usernamehttp_->SetText(http ? job.Username : "");
  passwordhttp_->SetText(http ? job.Password : "");
  dirpathftp_->SetText(http ? "" : job.SrcDir);
  filenameftp_->SetText(http ? "" : job.Filename);
  deleteCheck_->SetChecked(!http && job.DeleteAfter);
  const bool remote = !http && !local;
  ftpaddress_->SetText(remote ? job.Address : "");
  ftpport_->SetText(remote ? job.Port : "");
  usernameftp_->SetText(remote ? job.Username : "");
  passwordftp_->SetText(remote ? job.Password : "");
  const bool sftp = job.Type == editing::kProtocols[kSftp];
  certsftp_->SetText(sftp ? job.Certfile : "");
  passphraseftp_->SetText(sftp ? job.Passphrase : "");
  ftphostname_->SetText(job.Type == editing::kProtocols[kFtps] ? job.Servername : "");
}

/// No job: the editor is emptied and hidden.
void DownloadsPage::ClearEditor() {
  jobActive_->SetChecked(false);
  name_->SetText("");
  renamectrl_->SetText("");
  timeCtrl_->SetSelection(0);
  retriesCtrl_->SetSelection(0);
  jobPlanReport_->Reset();
  protocolSelect_->SetSelection(kHttp);
  for (tovu::MultilineTextCtrl* field :
       {httpaddress_, usernamehttp_, passwordhttp_, ftpaddress_, ftpport_, filenameftp_,
        dirpathftp_, usernameftp_, passwordftp_, certsftp_}) {
    field->SetText("");
  }
  deleteCheck_->SetChecked(false);
  SetEnabled(http_, false);
  SetEnabled(ftpAlways_, false);
  SetEnabled(ftpRemote_, false);
  SetView(kNoView);
}

void DownloadsPage::EnableByProtocol(const std::string& type, bool authorize) {
  const bool http = type == editing::kProtocols[kHttp];
  SetEnabled(http_, http);
  if (http) SetEnabled(httpLogin_, authorize);
  for (const auto* group : {&ftpAlways_, &ftpRemote_, &ftpsOnly_, &sftpOnly_, &localOnly_}) {
    SetEnabled(*group, !http);
  }
}

/// The job takes the protocol at once, and the fields of its box are filled from the job again,
/// so that switching away and back loses nothing that was stored.
void DownloadsPage::ChangeProtocol(int protocol) {
  core::JobData& job = *editing_.SelectedJob();
  job.Type = protocolSelect_->GetStringSelection();
  EnableByProtocol(job.Type, job.Authorize);
  if (protocol == kHttp) {
    httpaddress_->SetText(job.Address);
    authorize_->SetChecked(job.Authorize);
    usernamehttp_->SetText(job.Authorize ? job.Username : "");
    passwordhttp_->SetText(job.Authorize ? job.Password : "");
    for (tovu::MultilineTextCtrl* field : {ftpaddress_, ftpport_, dirpathftp_, filenameftp_,
                                           usernameftp_, passwordftp_, certsftp_}) {
      field->SetText("");
    }
    deleteCheck_->SetChecked(false);
    return;
  }
  const bool local = protocol == kLocal;
  ftpaddress_->SetText(local ? "" : job.Address);
  ftpport_->SetText(local ? "" : job.Port);
  ftphostname_->SetText(local ? "" : job.Servername);
  usernameftp_->SetText(job.Username);
  passwordftp_->SetText(job.Password);
  if (Trim(ftpport_->Text()).empty()) ftpport_->SetText(protocol == kSftp ? "22" : "21");
  dirpathftp_->SetText(job.SrcDir);
  filenameftp_->SetText(job.Filename);
  certsftp_->SetText(job.Certfile);
  passphraseftp_->SetText(job.Passphrase);
  deleteCheck_->SetChecked(job.DeleteAfter);
  for (tovu::MultilineTextCtrl* field : {httpaddress_, usernamehttp_, passwordhttp_}) {
    field->SetText("");
  }
  authorize_->SetChecked(false);
}

editing::JobForm DownloadsPage::ReadForm() const {
  return {.plan = jobPlanReport_->GetData(),
          .time = timeCtrl_->Selection(),
          .retries = retriesCtrl_->Selection(),
          .timeout = timeout_->Selection(),
          .rename = renamecheck_->IsChecked(),
          .rename_to = renamectrl_->Text(),
          .target_dir = targetpath_->Text(),
          .type = protocolSelect_->GetStringSelection(),
          .authorize = authorize_->IsChecked(),
          .http_address = httpaddress_->Text(),
          .http_username = usernamehttp_->Text(),
          .http_password = passwordhttp_->Text(),
          .host = ftpaddress_->Text(),
          .port = ftpport_->Text(),
          .server_name = ftphostname_->Text(),
          .src_dir = dirpathftp_->Text(),
          .file_name = filenameftp_->Text(),
          .delete_after = deleteCheck_->IsChecked(),
          .username = usernameftp_->Text(),
          .password = passwordftp_->Text(),
          .certificate = certsftp_->Text(),
          .passphrase = passphraseftp_->Text()};
}

void DownloadsPage::MarkJobChanged() {
  program_.cells.JOBCHANGED = true;
  saveJob_->Enable();
}

/// Every edit of the job asks for one; the control keeps what the user did to it.
bool DownloadsPage::NoJobSelected(std::string_view warning) {
  if (editing_.SelectedJob()) return false;
  frame_.ShowMessage2("Warning", warning);
  return true;
}

void DownloadsPage::OnJobActive() {
  if (NoJobSelected("No job selected.")) return;
  editing_.SelectedJob()->Active = jobActive_->IsChecked();
  ShowJobs();
  MarkJobChanged();
}

void DownloadsPage::OnJobFieldChanged() {
  if (NoJobSelected("No job selected")) return;
  MarkJobChanged();
}

/// Ticking "rename" opens its field; unticked, the job is saved without a new name.
void DownloadsPage::OnRenameCheck() {
  if (NoJobSelected("No job selected")) return;
  renamectrl_->SetEnabled(renamecheck_->IsChecked());
  MarkJobChanged();
}

void DownloadsPage::OnAuthorize() {
  if (NoJobSelected("No job selected")) return;
  core::JobData& job = *editing_.SelectedJob();
  job.Authorize = authorize_->IsChecked();
  SetEnabled(httpLogin_, job.Authorize);
  usernamehttp_->SetText(job.Authorize ? job.Username : "");
  passwordhttp_->SetText(job.Authorize ? job.Password : "");
  MarkJobChanged();
}

void DownloadsPage::OnProtocolSelect() {
  if (NoJobSelected("No job selected")) return;
  ChangeProtocol(protocolSelect_->GetSelection());
  MarkJobChanged();
}

void DownloadsPage::OnPlanChanged(bool marked_all, bool cleared_all) {
  if (marked_all) jobPlanReport_->SetAll();
  if (cleared_all) jobPlanReport_->Reset();
  core::JobData* job = editing_.SelectedJob();
  if (!job) {
    // The buttons only change the grid then; a click in the grid asks for a job.
    if (cleared_all) saveJob_->Enable();
    if (!marked_all && !cleared_all) frame_.ShowMessage2("Warning", "No job selected");
    return;
  }
  editing::SetPlan(*job, jobPlanReport_->GetData());
  MarkJobChanged();
}

void DownloadsPage::OnFolderChooser(tovu::MultilineTextCtrl* folder_field,
                                    tovu::MultilineTextCtrl* file_field, const std::string& start,
                                    bool folders_only) {
  tovu::FileSearch* opened =
      frame_.OpenFileDlg(Size{units_.Scaled(595), units_.Scaled(550)}, start);
  if (!opened) return;
  tovu::FileSearch& chooser = *opened;
  chooser.SetFont(frame_.SetupFont());
  chooser.DirOnly(folders_only);
  chooser.OnFileSearch([this, &chooser, folder_field, file_field, folders_only] {
    if (folders_only) {
      const std::string folder = JoinToSlash(chooser.DirPath());
      folder_field->SetText(folder);
      if (!folder.empty()) MarkJobChanged();
      return;
    }
    const std::string path = chooser.FilePath();
    if (folder_field) {
      std::string folder = DirName(path);
      if (!folder.ends_with('/')) folder += '/';
      folder_field->SetText(folder);
      file_field->SetText(BaseName(path));
    } else {
      file_field->SetText(JoinToSlash(path));
    }
    if (!path.empty()) MarkJobChanged();
  });
  chooser_ = chooser;
}

/// The mail's fields go into the settings at each edit, and are saved with them.
void DownloadsPage::OnDlMailFieldChanged(bool enables_save) {
  editing::StoreDownloadMail(program_.settings, dlError_->IsChecked(), dladdresstext_->Text(),
                             dlsubjecttext_->Text(), dlmessagetext_->Text());
  program_.cells.EMAILCHANGED = true;
  if (enables_save || program_.cells.JOBCHANGED) {
    saveJob_->Enable();
    return;
  }
  // The message alone is stored at once, as it always was.
  if (program_.store.SaveConfig(program_.settings)) program_.cells.EMAILCHANGED = false;
}

void DownloadsPage::OnSaveJob() {
  if (pending_) return;
  if (NoJobSelected("No job selected.")) return;
  if (program_.cells.JOBCHANGED) {
    SaveJobData(false, [](bool) {});
    return;
  }
  // Only the mail's fields have changed.
  if (!program_.cells.EMAILCHANGED) return;
  if (const Result<> saved = program_.store.SaveConfig(program_.settings); !saved) {
    frame_.ShowMessage2("Error", fmt::format("Could not save the settings:\n{}", saved.error()));
    return;
  }
  program_.cells.EMAILCHANGED = false;
  saveJob_->Disable();
}

// Saving.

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
    FinishSave(form, editing::CheckHttpAddress(form), closing, then);
    return;
  }
  pending_ = Pending{form, closing, std::move(then)};
  checker_ = std::jthread([this, form, alive = std::weak_ptr(alive_)](std::stop_token stop) {
    platform::NameThisThread("address check");
    Result<std::string> address = editing::CheckHttpAddress(form, stop);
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

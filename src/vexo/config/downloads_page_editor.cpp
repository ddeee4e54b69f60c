// The downloads page's editor: showing a job in the three views, and the handlers of its controls.

#include "vexo/config/downloads_page.h"

#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"

namespace vexo::app::config {
namespace {

using namespace zunt;

void SetVisible(const std::vector<Control*>& controls, bool visible) {
  for (Control* control : controls) control->SetVisible(visible);
}

void SetEnabled(const std::vector<Control*>& controls, bool enabled) {
  for (Control* control : controls) {
    if (auto* widget = dynamic_cast<tovu::Widget*>(control)) widget->SetEnabled(enabled);
  }
}

}  // namespace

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

}  // namespace vexo::app::config

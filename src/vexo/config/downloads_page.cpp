// The downloads page: its making, and the list of jobs with its selection, new jobs and removals.

#include "vexo/config/downloads_page.h"

#include <algorithm>

#include "libs/funcs/paths.h"

namespace vexo::app::config {

using namespace zunt;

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
  SelectShownRow();  // The menu's "remove" acts on the job in the editor.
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

}  // namespace vexo::app::config

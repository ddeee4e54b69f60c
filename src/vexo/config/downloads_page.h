#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "gui/meters/plan_ctrl.h"
#include "gui/tovu/button.h"
#include "gui/tovu/check_box.h"
#include "gui/tovu/choice_button.h"
#include "gui/tovu/display_ctrl.h"
#include "gui/tovu/menu.h"
#include "gui/tovu/multiline_text_ctrl.h"
#include "gui/tovu/radio_box.h"
#include "gui/tovu/report_ctrl.h"
#include "gui/tovu/static_box.h"
#include "gui/tovu/static_text.h"
#include "gui/tovu/text_enter_dialog.h"
#include "vexo/config/config_page.h"
#include "vexo/editing/job_editing.h"

namespace vexo::app::config {

/// The download jobs: a list of them by the minute at which they run, and an editor with three
/// views, "common", "source" and "email". Edits of the selected job wait for "save", for the
/// choice of another job, or for the window to hand them over; the download-error mail's fields
/// go into the settings at each edit.
class DownloadsPage final : public ConfigPage {
 public:
  DownloadsPage(ConfigFrame& frame, tovu::NotebookPage& page);
  ~DownloadsPage() override;

  /// Reads every job again and hides the editor.
  void Refresh() override;
  /// Saves the selected job's pending edit.
  void Flush(FlushMoment moment) override;

 private:
  /// The editor's views, as the view menu numbers them.
  enum View { kNoView = -1, kCommon, kSource, kEmail };
  /// The protocols, as the protocol box and `editing::kProtocols` number them.
  enum Protocol { kHttp, kFtp, kFtps, kSftp, kLocal };
  /// What to do once a save has ended: with whether the job was written.
  using Then = std::function<void(bool saved)>;

  // Building, in downloads_page_views.cpp.
  void BuildList(tovu::NotebookPage& page);
  void BuildCommonView(tovu::NotebookPage& page);
  void BuildSourceView(tovu::NotebookPage& page);
  void BuildEmailView(tovu::NotebookPage& page);
  void BindHandlers();
  tovu::StaticText& AddCaption(tovu::NotebookPage& page, zunt::Point at, std::string text,
                               std::vector<zunt::Control*>& group);
  tovu::MultilineTextCtrl& AddField(tovu::NotebookPage& page, zunt::Point at, int width,
                                    std::vector<zunt::Control*>& group,
                                    tovu::TextAlign mode = tovu::SINGLELINE);
  tovu::Button& AddButton(tovu::NotebookPage& page, zunt::Point at, int width, std::string text);

  // The list, in downloads_page.cpp.
  void ShowJobs();
  void OnAvailableJobsReportLeft(const zunt::MouseEvent& event);
  void OnAvailableJobsReportRight(const zunt::MouseEvent& event);
  void ShowSelection(const std::string& file);
  void SelectShownRow();
  void ModifyJob(int action);
  void NewJob();
  void RemoveJob();

  // The editor, in downloads_page_editor.cpp.
  void SetView(int view);
  void ApplyView();
  void ShowJobData(const core::JobData& job);
  void ClearEditor();
  void EnableByProtocol(const std::string& type, bool authorize);
  void ChangeProtocol(int protocol);
  editing::JobForm ReadForm() const;
  void MarkJobChanged();
  bool NoJobSelected(std::string_view warning);

  // Handlers of the editor's controls.
  void OnJobActive();
  void OnJobFieldChanged();
  void OnRenameCheck();
  void OnAuthorize();
  void OnProtocolSelect();
  void OnPlanChanged(bool marked_all, bool cleared_all);
  void OnFolderChooser(tovu::MultilineTextCtrl* folder_field, tovu::MultilineTextCtrl* file_field,
                       const std::string& start, bool folders_only);
  void OnDlMailFieldChanged(bool enables_save);
  void OnSaveJob();

  // Saving, in downloads_page_saving.cpp.
  void SaveJobData(bool closing, Then then);
  void FinishSave(const editing::JobForm& form, const Result<std::string>& http_address,
                  bool closing, const Then& then);
  void TakeCheckedAddress();
  void Refuse(bool closing, std::string_view title, std::string_view text);

  ConfigFrame& frame_;
  ProgramParts& program_;
  const LayoutUnits& units_;
  editing::JobEditing editing_;
  int view_ = kNoView;

  // The list and its buttons.
  tovu::ReportCtrl* availableJobsReport_ = nullptr;
  tovu::Button* newJob_ = nullptr;
  tovu::Button* removeJob_ = nullptr;
  tovu::Button* saveJob_ = nullptr;
  tovu::Menu* selectionMenu_ = nullptr;

  // The "common" view.
  tovu::CheckBox* jobActive_ = nullptr;
  tovu::DisplayCtrl* name_ = nullptr;
  tovu::ChoiceButton* timeCtrl_ = nullptr;
  tovu::ChoiceButton* retriesCtrl_ = nullptr;
  tovu::ChoiceButton* timeout_ = nullptr;
  tovu::CheckBox* renamecheck_ = nullptr;
  tovu::MultilineTextCtrl* renamectrl_ = nullptr;
  tovu::MultilineTextCtrl* targetpath_ = nullptr;
  tovu::Button* targetSearchBtn_ = nullptr;
  tovu::RadioBox* protocolSelect_ = nullptr;
  meters::PlanCtrl* jobPlanReport_ = nullptr;
  tovu::Button* allJobBtn_ = nullptr;
  tovu::Button* clearJobBtn_ = nullptr;

  // The "source" view: the HTTP box.
  tovu::StaticBox* httpbox_ = nullptr;
  tovu::MultilineTextCtrl* httpaddress_ = nullptr;
  tovu::CheckBox* authorize_ = nullptr;
  tovu::StaticText* usertxthttp_ = nullptr;
  tovu::MultilineTextCtrl* usernamehttp_ = nullptr;
  tovu::StaticText* pwtxthttp_ = nullptr;
  tovu::MultilineTextCtrl* passwordhttp_ = nullptr;

  // The "source" view: the box of the other protocols.
  tovu::StaticBox* ftpbox_ = nullptr;
  tovu::MultilineTextCtrl* ftpaddress_ = nullptr;
  tovu::MultilineTextCtrl* ftpport_ = nullptr;
  tovu::MultilineTextCtrl* ftphostname_ = nullptr;
  tovu::MultilineTextCtrl* dirpathftp_ = nullptr;
  tovu::Button* srcSearchBtn_ = nullptr;
  tovu::MultilineTextCtrl* filenameftp_ = nullptr;
  tovu::CheckBox* deleteCheck_ = nullptr;
  tovu::MultilineTextCtrl* usernameftp_ = nullptr;
  tovu::MultilineTextCtrl* passwordftp_ = nullptr;
  tovu::MultilineTextCtrl* certsftp_ = nullptr;
  tovu::Button* certSearchBtn_ = nullptr;
  tovu::MultilineTextCtrl* passphraseftp_ = nullptr;

  // The "email" view.
  tovu::CheckBox* dlError_ = nullptr;
  tovu::MultilineTextCtrl* dladdresstext_ = nullptr;
  tovu::MultilineTextCtrl* dlsubjecttext_ = nullptr;
  tovu::MultilineTextCtrl* dlmessagetext_ = nullptr;

  // What each view shows, with captions; the source view's parts apart, by protocol.
  std::vector<zunt::Control*> common_;
  std::vector<zunt::Control*> http_;
  std::vector<zunt::Control*> ftpAlways_;  ///< The box, path, file name and "delete".
  std::vector<zunt::Control*> ftpRemote_;  ///< Host, port, user name and password.
  std::vector<zunt::Control*> ftpsOnly_;   ///< The server's name.
  std::vector<zunt::Control*> sftpOnly_;   ///< Certificate and pass phrase.
  std::vector<zunt::Control*> localOnly_;  ///< The source's "find".
  std::vector<zunt::Control*> httpLogin_;  ///< Enabled while "authorize" is ticked.
  std::vector<zunt::Control*> email_;

  // Pop-ups of this page, which go with the window.
  zunt::WeakRef<tovu::Menu> jobSelectMenu_;
  zunt::WeakRef<tovu::TextEnterDialog> nameDialog_;
  zunt::WeakRef<tovu::FileSearch>
      chooser_;  ///< The window's one chooser, when this page opened it.

  // The check of an HTTP address runs on `checker_`; the page takes no job action meanwhile.
  struct Pending {
    editing::JobForm form;
    bool closing = false;
    Then then;
  };
  std::optional<Pending> pending_;
  std::mutex checked_mutex_;
  std::optional<Result<std::string>> checked_;  ///< The worker's answer, until taken.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::jthread checker_;  // Last: it stops and joins before the members that it uses go.
};

}  // namespace vexo::app::config

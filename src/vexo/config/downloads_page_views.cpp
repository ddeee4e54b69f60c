// The downloads page's layout: the list of jobs and the editor's three views.

#include "vexo/config/downloads_page.h"

#include "gui/tovu/static_line.h"

namespace vexo::app::config {

using namespace zunt;

tovu::StaticText& DownloadsPage::AddCaption(tovu::NotebookPage& page, Point at, std::string text,
                                            std::vector<Control*>& group) {
  auto& caption = page.Add<tovu::StaticText>(at, std::move(text));
  caption.SetFont(frame_.SetupFont());
  group.push_back(&caption);
  return caption;
}

tovu::MultilineTextCtrl& DownloadsPage::AddField(tovu::NotebookPage& page, Point at, int width,
                                                 std::vector<Control*>& group,
                                                 tovu::TextAlign mode) {
  auto& field = page.Add<tovu::MultilineTextCtrl>(at, Size{width, units_.ctrlHeight}, "", mode);
  field.SetFont(frame_.SetupFont());
  field.SetBackgroundColor(Gray85);
  group.push_back(&field);
  return field;
}

tovu::Button& DownloadsPage::AddButton(tovu::NotebookPage& page, Point at, int width,
                                       std::string text) {
  auto& button = page.Add<tovu::Button>(at, Size{width, units_.ctrlHeight}, std::move(text));
  button.SetFont(frame_.SetupFont());
  return button;
}

void DownloadsPage::BuildList(tovu::NotebookPage& page) {
  const LayoutUnits& u = units_;
  availableJobsReport_ = &page.Add<tovu::ReportCtrl>(
      Point{u.space10, u.space10}, Size{20 * u.space10, u.height - u.ctrlHeight - 9 * u.space10});
  availableJobsReport_->SetFont(frame_.SetupFont());
  availableJobsReport_->SetRules(false, false);
  availableJobsReport_->SetLineHeight(2 * u.space10);
  availableJobsReport_->AddColumn("available jobs", -1, AlignLeft);
  availableJobsReport_->AddColumn("run at(minutes)", 8 * u.space10, AlignCenter);

  const int btnRow = u.height - u.ctrlHeight - 13 * u.space5;
  newJob_ = &AddButton(page, {u.space10, btnRow}, 6 * u.space10, "new");
  removeJob_ = &AddButton(page, {8 * u.space10, btnRow}, 6 * u.space10, "remove");
  saveJob_ = &AddButton(page, {15 * u.space10, btnRow}, 6 * u.space10, "save");
  removeJob_->Disable();
  saveJob_->Disable();

  selectionMenu_ = &page.Add<tovu::Menu>(Point{41 * u.space5 + u.space10, u.space10},
                                         Size{10 * u.space10, 3 * u.space10});
  selectionMenu_->SetFont(frame_.SetupFont());
  selectionMenu_->SetBorder(false);
  selectionMenu_->SetLineHeight(3 * u.space10);
  selectionMenu_->DisableDestroy();
  selectionMenu_->SetChoices({"common", "source", "email"});

  page.Add<tovu::StaticLine>(Point{32 * u.space10, u.space10}, Size{1, 50 * u.space10});
}

void DownloadsPage::BuildCommonView(tovu::NotebookPage& page) {
  const LayoutUnits& u = units_;
  const int edLeft = 35 * u.space10;
  const int field = edLeft + 6 * u.space10;
  const int row0 = u.space10 + 2 * u.space2 + u.space3;
  const int row1 = row0 + 3 * u.space10;
  std::array<int, 8> row{row0, row1};
  for (size_t i = 2; i <= 6; ++i) row[i] = row[i - 1] + u.space10 + u.ctrlHeight;
  row[7] = row[6] + u.ctrlStep;

  jobActive_ = &page.Add<tovu::CheckBox>(Point{edLeft, row[0]}, "active");
  jobActive_->SetFont(frame_.SetupFont());
  common_.push_back(jobActive_);

  AddCaption(page, {edLeft, row[1] + u.space5}, "name:", common_);
  name_ = &page.Add<tovu::DisplayCtrl>(Point{field, row[1]}, Size{37 * u.space10, u.ctrlHeight});
  name_->SetFont(frame_.SetupFont());
  name_->SetBackgroundColor(Gray85);
  common_.push_back(name_);

  // One step further right than the fields, so that "timeout (min.):" shows whole.
  const int stepper_x = edLeft + 7 * u.space10;
  const auto add_stepper = [&](int at_row, int caption_y, std::string caption, int64_t first,
                               int64_t last) {
    AddCaption(page, {edLeft, caption_y}, std::move(caption), common_);
    auto& stepper =
        page.Add<tovu::ChoiceButton>(Point{stepper_x, at_row}, Size{6 * u.space10, u.ctrlHeight});
    stepper.SetFont(frame_.SetupFont());
    stepper.SetStepRange(first, last, 1);
    common_.push_back(&stepper);
    return &stepper;
  };
  timeCtrl_ = add_stepper(row[2], row[2] + 5, "time (min.):", 0, 59);
  retriesCtrl_ = add_stepper(row[3], row[3] + u.space5, "retries:", 0, 4);
  timeout_ = add_stepper(row[4], row[4] + u.space5, "timeout (min.):", 1, 10);

  AddCaption(page, {edLeft, row[5] + u.space5}, "rename", common_);
  renamecheck_ = &page.Add<tovu::CheckBox>(Point{field, row[5] + u.space3}, "");
  common_.push_back(renamecheck_);
  renamectrl_ = &AddField(page, {edLeft + 8 * u.space10, row[5]}, 35 * u.space10, common_);

  AddCaption(page, {edLeft, row[6] + u.space5}, "save to:", common_);
  targetpath_ = &AddField(page, {field, row[6]}, 30 * u.space10 - 1, common_);
  targetSearchBtn_ = &AddButton(page, {edLeft + 36 * u.space10, row[6]}, 7 * u.space10, "search");
  common_.push_back(targetSearchBtn_);

  AddCaption(page, {edLeft, row[7] + u.space5}, "protocol:", common_);
  protocolSelect_ =
      &page.Add<tovu::RadioBox>(Point{field, row[7] - u.space5}, Size{6 * u.space10, u.ctrlHeight});
  protocolSelect_->SetFont(frame_.SetupFont());
  protocolSelect_->SetLabelColor(Gray85);
  protocolSelect_->SetChoices({editing::kProtocols.begin(), editing::kProtocols.end()});
  common_.push_back(protocolSelect_);

  jobPlanReport_ =
      &page.Add<meters::PlanCtrl>(Point{u.Scaled(780) + u.space10, u.space10}, u.scale);
  allJobBtn_ =
      &AddButton(page, {70 * u.space10, 8 * u.space10 + u.space3}, 8 * u.space10, "fill all ->");
  clearJobBtn_ = &AddButton(page, {70 * u.space10, 9 * u.space10 + u.ctrlHeight + u.space3},
                            8 * u.space10, "clear all ->");
  common_.insert(common_.end(), {jobPlanReport_, allJobBtn_, clearJobBtn_});
}

void DownloadsPage::BuildSourceView(tovu::NotebookPage& page) {
  const LayoutUnits& u = units_;
  const int edLeft = 35 * u.space10;
  const int label = edLeft + u.space10;
  const int field = edLeft + 7 * u.space10;
  const int srcRow1 = 4 * u.space10;
  const int srcRow2 = srcRow1 + u.ctrlStep;
  const int srcRow3 = srcRow2 + u.ctrlStep;
  const int ftpTop = srcRow3 + 3 * u.space10 + u.ctrlHeight;
  std::array<int, 12> row{};
  row[5] = ftpTop + 2 * u.space10;
  for (size_t i = 6; i <= 11; ++i) row[i] = row[i - 1] + u.space10 + u.ctrlHeight;
  const auto add_box = [&](Point at, Size size, std::string text) {
    auto& box = page.Add<tovu::StaticBox>(at, size, std::move(text));
    box.SetFont(frame_.SetupFont());
    box.SetLabelColor(kBlue);
    return &box;
  };

  httpbox_ = add_box({edLeft, 2 * u.space10}, {45 * u.space10, 15 * u.space10}, "HTTP");
  http_.push_back(httpbox_);
  AddCaption(page, {label, srcRow1 + u.space5}, "address:", http_);
  httpaddress_ = &AddField(page, {field, srcRow1}, 37 * u.space10, http_);
  authorize_ = &page.Add<tovu::CheckBox>(Point{label, srcRow2}, "authorize");
  authorize_->SetFont(frame_.SetupFont());
  http_.push_back(authorize_);
  usertxthttp_ =
      &AddCaption(page, {edLeft + 9 * u.space10, srcRow2 + u.space5}, "user name:", http_);
  usernamehttp_ = &AddField(page, {edLeft + 29 * u.space5, srcRow2}, 15 * u.space10, http_);
  pwtxthttp_ = &AddCaption(page, {edLeft + 9 * u.space10, srcRow3 + u.space5}, "password:", http_);
  passwordhttp_ =
      &AddField(page, {edLeft + 29 * u.space5, srcRow3}, 15 * u.space10, http_, tovu::PASSWORD);
  httpLogin_ = {usertxthttp_, usernamehttp_, pwtxthttp_, passwordhttp_};

  ftpbox_ = add_box({edLeft, ftpTop}, {45 * u.space10, 29 * u.space10}, "FTP(S) / SFTP / LOCAL");
  ftpAlways_.push_back(ftpbox_);
  AddCaption(page, {label, row[5] + u.space5}, "hostaddress:", ftpRemote_);
  ftpaddress_ = &AddField(page, {field, row[5]}, 23 * u.space10 + u.space3, ftpRemote_);
  AddCaption(page, {edLeft + 61 * u.space5 + u.space3, row[5] + u.space5}, "port:", ftpRemote_);
  ftpport_ =
      &AddField(page, {edLeft + 33 * u.space10 + u.space3, row[5]}, 7 * u.space5, ftpRemote_);
  AddCaption(page, {label, row[6] + u.space5}, "hostname:", ftpsOnly_);
  ftphostname_ = &AddField(page, {field, row[6]}, 30 * u.space10 - 1, ftpsOnly_);
  AddCaption(page, {label, row[7] + u.space5}, "path to file:", ftpAlways_);
  dirpathftp_ = &AddField(page, {field, row[7]}, 30 * u.space10 - 1, ftpAlways_);
  srcSearchBtn_ = &AddButton(page, {edLeft + 30 * u.space10 + 70, row[7]}, 7 * u.space10, "find");
  localOnly_.push_back(srcSearchBtn_);
  AddCaption(page, {label, row[8] + 5}, "filename:", ftpAlways_);
  filenameftp_ = &AddField(page, {field, row[8]}, 15 * u.space10, ftpAlways_);
  deleteCheck_ = &page.Add<tovu::CheckBox>(Point{edLeft + 23 * u.space10, row[8]},
                                           "delete source file after download");
  deleteCheck_->SetFont(frame_.SetupFont());
  ftpAlways_.push_back(deleteCheck_);
  AddCaption(page, {label, row[9] + u.space5}, "username:", ftpRemote_);
  usernameftp_ = &AddField(page, {field, row[9]}, 15 * u.space10, ftpRemote_);
  AddCaption(page, {edLeft + 23 * u.space10, row[9] + u.space5}, "password:", ftpRemote_);
  passwordftp_ = &AddField(page, {edLeft + 29 * u.space10, row[9]}, 15 * u.space10, ftpRemote_,
                           tovu::PASSWORD);
  AddCaption(page, {label, row[10] + u.space5}, "certificate:", sftpOnly_);
  certsftp_ = &AddField(page, {field, row[10]}, 30 * u.space10 - 1, sftpOnly_);
  certSearchBtn_ = &AddButton(page, {edLeft + 37 * u.space10, row[10]}, 7 * u.space10, "find");
  sftpOnly_.push_back(certSearchBtn_);
  AddCaption(page, {label, row[11] + u.space5}, "passphrase:", sftpOnly_);
  passphraseftp_ = &AddField(page, {field, row[11]}, 30 * u.space10 - 1, sftpOnly_, tovu::PASSWORD);
}

void DownloadsPage::BuildEmailView(tovu::NotebookPage& page) {
  const LayoutUnits& u = units_;
  const core::SettingsClass& settings = program_.settings;
  const int edLeft = 35 * u.space10;
  const int mailRow1 = 4 * u.space10;
  const int mailRow2 = mailRow1 + 2 * u.space10;
  const int mailRow3 = mailRow2 + 5 * u.ctrlHeight + u.space5;
  const int mailRow4 = mailRow3 + 2 * u.space10;
  const int mailRow5 = mailRow4 + u.space5 + u.ctrlHeight;
  const int mailRow6 = mailRow5 + 2 * u.space10;
  const auto add_text = [&](Point at, Size size, tovu::TextAlign mode, const std::string& text) {
    auto& field = page.Add<tovu::MultilineTextCtrl>(at, size, text, mode);
    field.SetFont(frame_.SetupFont());
    email_.push_back(&field);
    return &field;
  };

  dlError_ = &page.Add<tovu::CheckBox>(Point{edLeft, u.space10},
                                       "send an email when an download error occurs");
  dlError_->SetFont(frame_.SetupFont());
  dlError_->SetChecked(settings.DlMailError);
  email_.push_back(dlError_);
  AddCaption(page, {edLeft, mailRow1}, "email adresses", email_);
  dladdresstext_ = add_text({edLeft, mailRow2}, {40 * u.space10, 5 * u.ctrlHeight}, tovu::LINEWRAP,
                            Join(settings.DownloadTo, "\n"));
  AddCaption(page, {edLeft, mailRow3 + u.space5}, "subject", email_);
  dlsubjecttext_ = add_text({edLeft, mailRow4}, {40 * u.space10, u.ctrlHeight}, tovu::SINGLELINE,
                            settings.DownloadSubject);
  AddCaption(page, {edLeft, mailRow5 + u.space5}, "message", email_);
  dlmessagetext_ = add_text({edLeft, mailRow6}, {40 * u.space10, 18 * u.space10}, tovu::LINEWRAP,
                            settings.DownloadMessage);
  auto& test = AddButton(page, {u.width / 2 - 7 * u.space5, mailRow6 + 19 * u.space10},
                         7 * u.space10, "test");
  email_.push_back(&test);
  // The mail's own switch is the player setup page's; the dispatch sends it from its own thread.
  test.OnButton([this] { program_.events.sendmail.Fire(core::DownloadMail(program_.settings)); });
}

}  // namespace vexo::app::config

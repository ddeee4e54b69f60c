#include "vexo/config/downloads_page.h"

#include <gmock/gmock.h>

#include "gui/tovu/report_ctrl.h"
#include "gui/tovu/text_ctrl.h"
#include "gui/tovu/text_enter_dialog.h"
#include "libs/funcs/files.h"
#include "support/config/window_rig.h"
#include "support/servers/servers.h"
#include "support/wait.h"
#include "vexocore/downloads/job_run.h"

namespace vexo::app::config {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using namespace zunt;

constexpr int kDownloadsTab = 4;
constexpr int kEdLeft = 350;

/// Page points of the editor's fields, at scale 1.
constexpr Point kHttpAddress{kEdLeft + 75, 45};
constexpr Point kHostAddress{kEdLeft + 75, 201};
constexpr Point kFtpPassword{kEdLeft + 295, 329};
constexpr Point kRenameField{kEdLeft + 90, 180};
constexpr Point kTimePlus{kEdLeft + 127, 90};
constexpr Point kSubject{kEdLeft + 20, 205};

/// The downloads page in a real window, with the jobs folder behind it.
class DownloadsPageTest : public test::WindowRig {
 protected:
  DownloadsPageTest() {
    settings.LastOpenTab = {kPlayerTab, 0, kDownloadsTab};
    events.sendmail.Register([this](const core::EmailVars& mail) { mails.push_back(mail); });
  }

  void Open() {
    OpenWindow();
    for (Control* control : Shown()) {
      if (auto* report = dynamic_cast<tovu::ReportCtrl*>(control)) list = report;
    }
    ASSERT_NE(list, nullptr);
  }
  void Close() {
    User().ClickText("close");
    driver.Run();
  }
  /// A point of the page in the window.
  Point At(Point page_point) const {
    return {list->Position().X - 10 + page_point.X, list->Position().Y - 10 + page_point.Y};
  }
  void Click(Point page_point) {
    User().Click(At(page_point));
    User().Wait(400);
  }
  void ClickText(std::string_view text) {
    User().ClickText(text);
    User().Wait(400);
  }
  /// Replaces a field's text by typing.
  void TypeInto(Point page_point, std::string_view text) {
    Click(page_point);
    for (int key = 0; key < 80; ++key) User().Key(KeyDelete);
    for (int key = 0; key < 80; ++key) User().Key(KeyBackspace);
    User().Type(text);
    User().Wait(400);
  }
  /// Names a new job in the dialog that "new" opened.
  void EnterName(std::string_view name) {
    for (Control* control : Window().GetWindow().Children()) {
      if (auto* dialog = dynamic_cast<tovu::TextEnterDialog*>(control)) {
        for (Control* child : dialog->Children()) {
          if (dynamic_cast<tovu::TextCtrl*>(child)) User().Click(*child);
        }
      }
    }
    User().Type(name);
    ClickText("OK");
  }
  void ClickRow(int row) { Click({20, 10 + 30 + 20 * row + 10}); }
  Stringlist Rows() const {
    Stringlist rows;
    for (int row = 0; row < list->GetItemCount(); ++row) {
      rows.push_back(list->GetItemText(row, 0) + " " + list->GetItemText(row, 1));
    }
    return rows;
  }
  bool Shows(std::string_view text) { return User().FindText(text).has_value(); }
  void Plant(const std::string& file, core::JobData job) {
    job.File = file;
    ASSERT_TRUE(jobs.SaveJob(job));
  }
  std::string JobFile(std::string_view file) const { return dir.Read("Jobs/" + std::string(file)); }
  /// Waits for the address check, which runs on a thread of its own.
  bool WaitForText(std::string_view text) {
    const bool shown = test::WaitUntil([&] {
      driver.Run();
      return ShowsPart(text);
    });
    if (!shown) ADD_FAILURE() << testing::PrintToString(User().Texts());
    return shown;
  }

  /// Waits until the address check has saved the job or refused it.
  void WaitForTheCheck() {
    EXPECT_TRUE(test::WaitUntil([&] {
      driver.Run();
      return !cells.JOBCHANGED || ShowsPart("The HTTP address returned an error:");
    }));
  }
  /// Types an HTTP address into the selected job and saves it.
  void SaveAddress(const std::string& address) {
    ClickText("source");
    TypeInto(kHttpAddress, address);
    ClickText("save");
    WaitForTheCheck();
  }

  tovu::ReportCtrl* list = nullptr;
  std::vector<core::EmailVars> mails;
};

TEST_F(DownloadsPageTest, TheListRunsByMinuteInTheColoursOfActiveAndInactiveJobs) {
  Plant("a.job", {.Name = "a", .Time = 30});
  Plant("b.job", {.Name = "b", .Active = true, .Time = 5});
  Plant("c.job", {.Name = "c", .Time = 5});
  Plant("d.job", {.Name = "d", .Time = 59});
  Open();
  EXPECT_THAT(Rows(), ElementsAre("b 5", "c 5", "a 30", "d 59"));
  EXPECT_FALSE(Shows("name:")) << "the editor is hidden until a job is chosen";
  const auto active = User().FindText("b");
  ASSERT_TRUE(active);
  EXPECT_EQ(active->color, Blue90);
  EXPECT_EQ(User().FindText("c")->color, Gray60);

  ClickRow(2);
  EXPECT_TRUE(Shows("name:")) << "the first choice opens the common view";
  EXPECT_EQ(list->GetSelection(), 2);
}

TEST_F(DownloadsPageTest, ANewSftpJobIsSavedWithItsPortAndWithoutItsPasswordInTheClear) {
  Open();
  ClickText("new");
  EnterName("feed");
  EXPECT_THAT(Rows(), ElementsAre("feed 0"));
  EXPECT_TRUE(Shows("name:"));

  ClickText("SFTP");
  for (int step = 0; step < 5; ++step) Click(kTimePlus);
  ClickText("source");
  EXPECT_TRUE(Shows("certificate:")) << "an SFTP job logs in with a key or a password";
  TypeInto(kHostAddress, "sftp://h");
  TypeInto(kFtpPassword, "secret");
  ClickText("save");

  const std::string file = JobFile("feed.job");
  EXPECT_THAT(file, HasSubstr("port=:=22"));
  EXPECT_THAT(file, HasSubstr("type=:=SFTP"));
  EXPECT_THAT(file, HasSubstr("time=:=5"));
  EXPECT_THAT(file, Not(HasSubstr("secret")));
  EXPECT_TRUE(Shows("h")) << "the field shows the host as stored";
  EXPECT_FALSE(Shows("sftp://h"));
  EXPECT_FALSE(cells.JOBCHANGED);
}

TEST_F(DownloadsPageTest, AnAddressThatNoServerAnswersKeepsTheEditPendingAndTheJobFile) {
  const test::Server server(test::Protocol::kHttp);
  server.Put("news.mp3", "");
  Plant("a.job", {.Name = "a", .Address = server.Url("/news.mp3"), .Time = 1});
  Plant("b.job", {.Name = "b", .Time = 2});
  const std::string before = JobFile("a.job");
  Open();
  ClickRow(0);
  ClickText("source");
  const std::string closed = "http://127.0.0.1:1/x.mp3";  // No server listens on port 1.
  TypeInto(kHttpAddress, closed);
  ClickText("save");
  ASSERT_TRUE(WaitForText("The HTTP address returned an error:"));
  EXPECT_EQ(JobFile("a.job"), before);
  EXPECT_TRUE(cells.JOBCHANGED) << "the edit is kept for another try";
  ClickText("close");  // The box.

  ClickRow(1);
  ASSERT_TRUE(WaitForText("The HTTP address returned an error:"));
  EXPECT_EQ(list->GetSelection(), 0) << "the editor stays with the job that could not be saved";
  ClickText("close");

  TypeInto(kHttpAddress, server.Url("/news.mp3"));
  ClickRow(1);
  ASSERT_TRUE(test::WaitUntil([&] {
    driver.Run();
    return list->GetSelection() == 1;
  })) << "a good address is saved and the click then goes through";
  EXPECT_FALSE(cells.JOBCHANGED);
  EXPECT_EQ(jobs.GetJob("a.job").value().Address, server.Url("/news.mp3"));
}

TEST_F(DownloadsPageTest, AServerOfAPrivateAuthorityInTheCertificatesFolderIsSavedAndThenRuns) {
  const test::Certificate certificate;
  dir.Write("Certificates/ca.pem", certificate.AuthorityPem());
  const test::Server server(test::Protocol::kHttps, &certificate);
  server.Put("news.txt", "news");
  MakeDir(dir.Path("out"));
  Plant("a.job", {.Name = "a", .Retries = 0, .TrgDir = dir.Path("out")});
  Open();
  ClickRow(0);
  SaveAddress(server.Url("/news.txt"));
  EXPECT_FALSE(ShowsPart("The HTTP address returned an error:"));
  const core::JobData saved = jobs.GetJob("a.job").value();
  EXPECT_EQ(saved.Address, server.Url("/news.txt"));

  const core::JobServices services = {clock, logs, [](const core::EmailVars&) {}};
  EXPECT_TRUE(core::DoDownload(saved, settings, services)) << Log();
  EXPECT_EQ(dir.Read("out/news.txt"), "news");
}

TEST_F(DownloadsPageTest, AnHttpsAddressIsFollowedOnHttpsOnlyAndAnHttpAddressToEither) {
  const test::Certificate certificate;
  dir.Write("Certificates/ca.pem", certificate.AuthorityPem());
  const test::Server secure(test::Protocol::kHttps, &certificate);
  const test::Server plain(test::Protocol::kHttp);
  secure.Answer("a.txt", "302 Found\r\nLocation: " + plain.Url("/a.txt"));
  plain.Answer("b.txt", "302 Found\r\nLocation: " + secure.Url("/b.txt"));
  secure.Put("b.txt", "");
  Plant("a.job", {.Name = "a"});
  const std::string before = JobFile("a.job");
  Open();
  ClickRow(0);

  SaveAddress(secure.Url("/a.txt"));
  EXPECT_TRUE(ShowsPart("E r r o r")) << "the box's caption, spaced out";
  EXPECT_TRUE(ShowsPart("a redirect from https to http is not followed"));
  EXPECT_EQ(JobFile("a.job"), before);
  EXPECT_EQ(plain.Log(), "") << "the plain server is not asked";
  ClickText("close");  // The box.

  SaveAddress(plain.Url("/b.txt"));
  EXPECT_FALSE(ShowsPart("The HTTP address returned an error:"));
  EXPECT_EQ(jobs.GetJob("a.job").value().Address, secure.Url("/b.txt"));
  EXPECT_TRUE(Shows(secure.Url("/b.txt"))) << "the field shows the address as stored";
}

TEST_F(DownloadsPageTest, AnEditThatWasRefusedOutlastsAVisitToAnotherPage) {
  const test::Server server(test::Protocol::kHttp);
  Plant("a.job", {.Name = "a", .Address = "http://127.0.0.1:1/a.mp3"});
  Open();
  ClickRow(0);
  Click({kEdLeft + 2, 20});  // "active"
  tovu::Notebook2& player = Window().Notebook(Book::kPlayer);
  player.SelectPage(5);
  ASSERT_TRUE(WaitForText("The HTTP address returned an error:"));
  ClickText("close");
  player.SelectPage(kDownloadsTab);
  driver.Run();
  EXPECT_TRUE(cells.JOBCHANGED);

  ClickText("source");
  TypeInto(kHttpAddress, server.Url("/a.mp3"));
  ClickText("save");
  ASSERT_TRUE(test::WaitUntil([&] {
    driver.Run();
    return !cells.JOBCHANGED;
  }));
  EXPECT_TRUE(jobs.GetJob("a.job").value().Active);
}

TEST_F(DownloadsPageTest, APendingEditIsSavedBeforeAClickOnNoRowTheSameRowOrNew) {
  Plant("a.job", {.Type = "LOCAL", .Name = "a", .Time = 0});
  Open();
  const auto edit_and = [&](const std::function<void()>& action, int64_t minute) {
    ClickRow(0);
    Click(kTimePlus);
    ASSERT_TRUE(cells.JOBCHANGED);
    action();
    EXPECT_THAT(JobFile("a.job"), HasSubstr(fmt::format("time=:={}", minute)));
    EXPECT_FALSE(cells.JOBCHANGED);
  };
  edit_and([&] { Click({100, 400}); }, 1);  // Below the last row.
  EXPECT_FALSE(Shows("name:"));
  edit_and([&] { ClickRow(0); }, 2);
  edit_and([&] { ClickText("new"); }, 3);
  EXPECT_TRUE(Shows("Enter a name"));
}

TEST_F(DownloadsPageTest, ANewJobMayNotTakeAnotherJobsFileNorHoldADot) {
  Plant("news.job", {.Name = "news", .Active = true, .Time = 9});
  const std::string before = JobFile("news.job");
  Open();
  for (const std::string_view name : {"News", "news.am"}) {
    ClickText("new");
    EnterName(name);
    EXPECT_TRUE(ShowsPart(name == "News" ? "already exists" : "no valid job name")) << name;
    ClickText("close");
  }
  EXPECT_EQ(JobFile("news.job"), before);
  EXPECT_THAT(ScanDir(settings.JobDir, {".job"}), ElementsAre("news.job"));
}

TEST_F(DownloadsPageTest, SwitchingTheProtocolBackBringsTheStoredSourceAgain) {
  Plant("a.job", {.Type = "FTP",
                  .Name = "a",
                  .Address = "ftp.example.org",
                  .Port = "2121",
                  .Username = "radio"});
  Open();
  ClickRow(0);
  ClickText("HTTP");
  ClickText("FTP");
  ClickText("source");
  EXPECT_TRUE(Shows("ftp.example.org"));
  EXPECT_TRUE(Shows("2121"));
  EXPECT_TRUE(Shows("radio"));

  ClickText("common");
  ClickText("SFTP");
  ClickText("save");
  EXPECT_THAT(JobFile("a.job"), HasSubstr("port=:=2121")) << "a port that is set stays";
  EXPECT_THAT(JobFile("a.job"), HasSubstr("type=:=SFTP"));
}

TEST_F(DownloadsPageTest, RenameIsSwitchedOnAndOffByItsBox) {
  Plant("a.job", {.Type = "LOCAL", .Name = "a"});
  Open();
  ClickRow(0);
  Click({kEdLeft + 66, 185});  // The box.
  EXPECT_TRUE(cells.JOBCHANGED);
  TypeInto(kRenameField, "news.mp3");
  ClickText("save");
  EXPECT_THAT(JobFile("a.job"), HasSubstr("renameto=:=news.mp3"));
  EXPECT_THAT(JobFile("a.job"), HasSubstr("rename=:=true"));

  Click({kEdLeft + 66, 185});
  ClickText("save");
  EXPECT_THAT(JobFile("a.job"), HasSubstr("renameto=:=\r\n"));
  EXPECT_THAT(JobFile("a.job"), HasSubstr("rename=:=false"));
}

TEST_F(DownloadsPageTest, TheMailFieldsAreStoredAtEachEditAndTheTestSendsThem) {
  settings.DownloadSubject = "old";
  Open();
  ClickText("email");
  TypeInto(kSubject, "download failed");
  EXPECT_EQ(settings.DownloadSubject, "download failed");
  EXPECT_TRUE(cells.EMAILCHANGED);
  ClickText("test");
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].Subject, "download failed");
  EXPECT_EQ(mails[0].FromName + mails[0].From, "Vexo Player");

  Close();
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("download failed"));
}

TEST_F(DownloadsPageTest, ClosingSavesThePendingEdit) {
  Plant("a.job", {.Type = "LOCAL", .Name = "a"});
  Open();
  ClickRow(0);
  Click({kEdLeft + 2, 20});  // "active"
  EXPECT_TRUE(cells.JOBCHANGED);
  Close();
  EXPECT_THAT(JobFile("a.job"), HasSubstr("active=:=true"));
  EXPECT_FALSE(cells.JOBCHANGED);
}

TEST_F(DownloadsPageTest, ClosingDuringTheAddressCheckStillSavesTheJob) {
  const test::Server server(test::Protocol::kHttp);
  server.Put("b.mp3", "");
  Plant("a.job", {.Name = "a", .Address = server.Url("/a.mp3")});
  Open();
  ClickRow(0);
  ClickText("source");
  TypeInto(kHttpAddress, server.Url("/b.mp3"));
  User().ClickText("save");
  Close();
  core::JobData saved = jobs.GetJob("a.job").value();
  EXPECT_EQ(saved.Address, server.Url("/b.mp3"));
  EXPECT_FALSE(cells.JOBCHANGED);
}

TEST_F(DownloadsPageTest, AnEditThatCannotBeSavedAtClosingIsLogged) {
  Plant("a.job", {.Name = "a", .Address = "http://127.0.0.1:1/a.mp3"});
  const std::string before = JobFile("a.job");
  Open();
  ClickRow(0);
  Click(kTimePlus);
  Close();
  EXPECT_EQ(JobFile("a.job"), before);
  EXPECT_THAT(logs.ReadLog(), HasSubstr("Could not save job a:"));
}

TEST_F(DownloadsPageTest, TheChoosersFillTheirFieldsAndMarkTheJobChanged) {
  dir.Write("in/station.wav", "");
  dir.Write("out/keep.txt", "");
  cells.lastDir = dir.Path();
  Plant("a.job", {.Type = "LOCAL", .Name = "a", .SrcDir = dir.Path("in")});
  Open();
  ClickRow(0);
  ClickText("search");
  for (std::string_view text : {"/out", "select"}) ClickText(text);
  EXPECT_TRUE(cells.JOBCHANGED);
  ClickText("source");
  ClickText("find");
  for (std::string_view text : {"station.wav", "select"}) ClickText(text);
  EXPECT_FALSE(Window().FileDlg()) << "the chooser has gone";
  ClickText("save");

  const core::JobData saved = jobs.GetJob("a.job").value();
  EXPECT_EQ(saved.TrgDir, dir.Path("out"));
  EXPECT_EQ(saved.SrcDir, dir.Path("in") + "/");
  EXPECT_EQ(saved.Filename, "station.wav");
  EXPECT_EQ(cells.lastDir, dir.Path()) << "these choosers leave it as it was";
}

TEST_F(DownloadsPageTest, RemovingTheLastJobDisablesRemove) {
  Plant("a.job", {.Name = "a"});
  Open();
  ClickText("remove");
  EXPECT_TRUE(ShowsPart("Nothing selected"));
  ClickText("close");
  ClickRow(0);
  ClickText("remove");
  EXPECT_THAT(Rows(), ElementsAre());
  EXPECT_THAT(ScanDir(settings.JobDir, {".job"}), ElementsAre());
  ClickText("remove");
  EXPECT_FALSE(ShowsPart("Nothing selected")) << "the button is disabled";
}

TEST_F(DownloadsPageTest, TheListMenuLeavesTheMarkOnTheJobItRemoves) {
  Plant("a.job", {.Name = "a", .Time = 5});
  Plant("b.job", {.Name = "b", .Time = 30});
  Open();
  ClickRow(1);
  User().Click(At({20, 10 + 30 + 10}), MouseButtonRight);
  User().Wait(400);
  EXPECT_EQ(list->GetSelection(), 1);
  ClickText("remove");
  EXPECT_THAT(ScanDir(settings.JobDir, {".job"}), ElementsAre("a.job"));
}

}  // namespace
}  // namespace vexo::app::config

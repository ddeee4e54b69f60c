#include "vexo/editing/job_editing.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"
#include "support/full_disk.h"
#include "support/manual_clock.h"
#include "support/servers/servers.h"
#include "support/temp_dir.h"
#include "vexocore/settings/folders.h"

namespace vexo::app::editing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class JobEditingTest : public testing::Test {
 protected:
  JobEditingTest() {
    settings.SetFolders(dir.Path());
    core::MakeFolders(settings);
  }

  std::string File(std::string_view file) const { return dir.Read("Jobs/" + std::string(file)); }
  Stringlist Files() const { return ScanDir(settings.JobDir, {".job"}); }
  Stringlist Names() const {
    Stringlist names;
    for (const core::JobData& job : editing.Jobs()) names.push_back(job.Name);
    return names;
  }
  /// Writes a job file as the scheduler would find it.
  void Plant(const std::string& file, core::JobData job) {
    job.File = file;
    ASSERT_TRUE(store.SaveJob(job));
  }

  test::TempDir dir;
  test::ManualClock clock;
  core::Logs logs{dir.Path(), clock};
  core::Keys keys{dir.Path(), logs};
  core::SettingsClass settings;
  core::JobStore store{JoinToSlash(dir.Path(), "Jobs"), keys, logs};
  int reloads = 0;
  JobEditing editing{store, [this] { ++reloads; }};
};

TEST_F(JobEditingTest, ANewJobIsWrittenEmptyInactiveAndSelected) {
  ASSERT_TRUE(editing.New("  news "));
  EXPECT_THAT(Files(), ElementsAre("news.job"));
  ASSERT_NE(editing.SelectedJob(), nullptr);
  const core::JobData& job = *editing.SelectedJob();
  EXPECT_EQ(job.Name, "news");
  EXPECT_EQ(job.Type, "") << "it takes the editor's protocol when it is first shown";
  EXPECT_FALSE(job.Active);
  EXPECT_EQ(job.Time, 0);
  EXPECT_EQ(reloads, 1) << "the scheduler hears of every written job";
}

TEST_F(JobEditingTest, NamesThatAreTakenEmptyOrNoFileNamesAreRefusedAndWriteNothing) {
  ASSERT_TRUE(editing.New("news"));
  editing.SelectedJob()->Active = true;
  ASSERT_TRUE(editing.SaveSelected());
  const std::string before = File("news.job");
  reloads = 0;

  // "news.am" would be stored as news.job, where the scheduler would not look for it.
  for (std::string_view name :
       {"news", "News", " news ", "", "  ", "news.am", "../x", "a/b", "a\\b", "a=:=b", ".."}) {
    EXPECT_FALSE(editing.New(name)) << name;
  }
  EXPECT_EQ(File("news.job"), before) << "the taken job keeps its file";
  EXPECT_THAT(Files(), ElementsAre("news.job"));
  EXPECT_EQ(reloads, 0);
  EXPECT_THAT(editing.New("news.am").error(), HasSubstr("no valid job name"));
  EXPECT_THAT(editing.New("News").error(), HasSubstr("already exists"));
}

TEST_F(JobEditingTest, TheListRunsByMinuteAndTheSelectionFollowsItsJob) {
  Plant("a.job", {.Name = "a", .Time = 30});
  Plant("b.job", {.Name = "b", .Time = 5});
  Plant("c.job", {.Name = "c", .Time = 5});
  editing.Reload();
  EXPECT_THAT(Names(), ElementsAre("b", "c", "a")) << "one minute keeps the files' order";

  editing.Select(0);
  editing.SelectedJob()->Time = 45;
  ASSERT_TRUE(editing.SaveSelected());
  EXPECT_THAT(Names(), ElementsAre("c", "a", "b"));
  EXPECT_EQ(editing.Selected(), 2);
  EXPECT_THAT(File("b.job"), HasSubstr("time=:=45"));

  ASSERT_TRUE(editing.RemoveSelected());
  EXPECT_EQ(editing.Selected(), -1);
  EXPECT_THAT(Files(), ElementsAre("a.job", "c.job"));
  EXPECT_EQ(reloads, 2) << "a save and a removal";

  editing.Select(7);
  EXPECT_EQ(editing.SelectedJob(), nullptr);
  EXPECT_FALSE(editing.RemoveSelected());
  EXPECT_FALSE(editing.SaveSelected());
}

TEST_F(JobEditingTest, AJobWhoseNameHoldsADotIsSavedAndRemovedByItsOwnFile) {
  Plant("news.am.job", {.Name = "news.am"});
  Plant("news.job", {.Name = "news"});
  editing.Reload();
  ASSERT_THAT(Names(), ElementsAre("news.am", "news"));

  editing.Select(0);
  editing.SelectedJob()->Active = true;
  ASSERT_TRUE(editing.SaveSelected());
  EXPECT_THAT(File("news.am.job"), HasSubstr("active=:=true"));
  EXPECT_THAT(File("news.job"), HasSubstr("active=:=false"));

  editing.Select(0);
  ASSERT_TRUE(editing.RemoveSelected());
  EXPECT_THAT(Files(), ElementsAre("news.job"));
}

TEST_F(JobEditingTest, AFailedWriteIsReportedAndTheJobKeepsItsFile) {
  Plant("a.job", {.Name = "a", .Time = 7});
  editing.Reload();
  editing.Select(0);
  const std::string before = File("a.job");
  editing.SelectedJob()->Time = 8;
  {
    const test::FullDisk full;
    EXPECT_FALSE(editing.SaveSelected());
    EXPECT_EQ(editing.Selected(), 0) << "the selection and the edit stay for another try";
    EXPECT_EQ(editing.SelectedJob()->Time, 8);
    EXPECT_FALSE(editing.New("b"));
  }
  EXPECT_EQ(File("a.job"), before);
  EXPECT_THAT(Files(), ElementsAre("a.job"));
  EXPECT_EQ(reloads, 0);
}

TEST_F(JobEditingTest, ASaveCopiesTheFormAsEachProtocolStoresIt) {
  JobForm form = {.time = 5,
                  .retries = 3,
                  .timeout = 4,
                  .rename = false,
                  .rename_to = "new.mp3",
                  .target_dir = "  /music ",
                  .type = "SFTP",
                  .host = " sftp://h ",
                  .port = "22",
                  .server_name = "s",
                  .src_dir = "in ",
                  .file_name = " a.mp3",
                  .delete_after = true,
                  .username = " u",
                  .password = "p ",
                  .certificate = "k",
                  .passphrase = "q"};
  form.plan[2][7] = true;
  core::JobData job = {.Name = "n", .Port = "1", .RenameTo = "old"};
  CopyForm(form, "", job);
  EXPECT_EQ(job.Address, "h");
  EXPECT_EQ(job.Port, "22");
  EXPECT_EQ(job.Username, "u");
  EXPECT_EQ(job.Password, "p");
  EXPECT_EQ(job.Servername, "") << "only FTPS names its server";
  EXPECT_EQ(job.Certfile, "k");
  EXPECT_EQ(job.SrcDir, "in");
  EXPECT_EQ(job.Filename, "a.mp3");
  EXPECT_EQ(job.TrgDir, "/music");
  EXPECT_EQ(job.RenameTo, "") << "rename is off";
  EXPECT_EQ(job.Weekdata[2][7], "x");
  EXPECT_EQ(job.Weekdata[2][8], ".");
  EXPECT_TRUE(job.DeleteAfter);

  // Only the job's own protocol's prefix goes, and only in small letters.
  const struct {
    std::string_view type, host, stored;
  } kHosts[] = {{"FTP", "ftp://h", "h"},         {"FTP", "FTP://h", "FTP://h"},
                {"FTP", "ftps://h", "ftps://h"}, {"FTPS", "ftps://h/d", "h/d"},
                {"SFTP", "ftp://h", "ftp://h"},  {"FTP", "h\\d", "h/d"}};
  for (const auto& host : kHosts) {
    form.type = host.type;
    form.host = host.host;
    CopyForm(form, "", job);
    EXPECT_EQ(job.Address, host.stored) << host.type << " " << host.host;
  }
  EXPECT_EQ(job.Certfile, "") << "only SFTP logs in with a key";

  form.type = "LOCAL";
  form.rename = true;
  CopyForm(form, "", job);
  EXPECT_EQ(job.Address + job.Port + job.Username + job.Password + job.Certfile + job.Passphrase,
            "");
  EXPECT_EQ(job.RenameTo, "new.mp3");
  EXPECT_EQ(job.SrcDir, "in");

  form.type = "HTTP";
  form.http_username = " hu ";
  CopyForm(form, "http://h/a.mp3", job);
  EXPECT_EQ(job.Address, "http://h/a.mp3");
  EXPECT_EQ(job.Username, "hu");
  EXPECT_EQ(job.SrcDir + job.Filename, "");
  EXPECT_FALSE(job.DeleteAfter);
}

TEST_F(JobEditingTest, AnSftpJobIsStoredWithItsPortAndNoClearPassword) {
  ASSERT_TRUE(editing.New("feed"));
  JobForm form = {.time = 5, .type = "SFTP", .host = "sftp://h", .port = "22"};
  form.password = "hunter2";
  CopyForm(form, "", *editing.SelectedJob());
  ASSERT_TRUE(editing.SaveSelected());
  const std::string text = File("feed.job");
  EXPECT_THAT(text, HasSubstr("port=:=22"));
  EXPECT_THAT(text, HasSubstr("type=:=SFTP"));
  EXPECT_THAT(text, HasSubstr("time=:=5"));
  EXPECT_THAT(text, Not(HasSubstr("hunter2")));
  EXPECT_THAT(text, Not(HasSubstr("=:=h\r\n"))) << "the host is enciphered too";
}

/// The check with the settings of an installation that has no certificates folder.
Result<std::string> Check(const JobForm& form, std::stop_token stop = {}) {
  const test::ManualClock clock;
  return CheckHttpAddress(form, "", clock, std::move(stop));
}

TEST(AddressCheck, StoresWhereTheRedirectsEndUnlessAPasswordWouldFollowThem) {
  const test::Server server(test::Protocol::kHttp);
  server.Answer("old", "302 Found\r\nLocation: /new.mp3");
  JobForm form = {.http_address = " " + server.Url("/old") + " "};
  EXPECT_EQ(Check(form), server.Url("/new.mp3"));
  EXPECT_EQ(server.Count("GET /old"), 1);

  form.http_address = server.Url("/missing");
  EXPECT_EQ(Check(form), server.Url("/missing")) << "any status is an answer";
  form.http_address = ReplaceAll(server.Url("/a/old"), "/a/", "\\a\\");
  EXPECT_EQ(server.Count("GET /a/old"), 0);
  EXPECT_TRUE(Check(form));
  EXPECT_EQ(server.Count("GET /a/old"), 1) << "backslashes become slashes";

  form = {.authorize = true,
          .http_address = server.Url("/old?user=?u&pass=?p"),
          .http_username = "u",
          .http_password = "p"};
  EXPECT_EQ(Check(form), server.Url("/old?user=?u&pass=?p"));
  EXPECT_EQ(server.Count("Authorization"), 0) << "the check sends no credentials";
}

TEST(AddressCheck, RefusesAnHttpsAddressThatIsRedirectedToPlainHttp) {
  const test::Certificate certificate;
  const test::SystemRoot root(certificate);
  const test::Server secure(test::Protocol::kHttps, &certificate);
  const test::Server plain(test::Protocol::kHttp);
  secure.Answer("a", "302 Found\r\nLocation: " + plain.Url("/a"));
  secure.Answer("b", "302 Found\r\nLocation: /c");
  EXPECT_EQ(Check({.http_address = secure.Url("/a")}).error(),
            "a redirect from https to http is not followed");
  EXPECT_EQ(plain.Log(), "") << "the plain server is not asked";
  EXPECT_EQ(Check({.http_address = secure.Url("/b")}), secure.Url("/c"));
}

TEST(AddressCheck, RefusesWhatNoWebServerAnswers) {
  const test::Server server(test::Protocol::kHttp);
  const std::string closed = "http://127.0.0.1:1/a.mp3";  // No server listens on port 1.
  for (const std::string& address :
       {closed, std::string("ftp://127.0.0.1/a"), std::string("file:///etc/passwd"),
        server.Url("/a").substr(7), std::string("")}) {
    EXPECT_FALSE(Check({.http_address = address})) << address;
  }
}

/// A port that takes connections and never answers on them.
class SilentPort {
 public:
  SilentPort() {
    sockaddr_in address = {
        .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof(address);
    EXPECT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(listen(socket_, 4), 0);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentPort() { close(socket_); }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;

  std::string Url() const { return fmt::format("http://127.0.0.1:{}/a.mp3", port_); }

 private:
  int socket_ = socket(AF_INET, SOCK_STREAM, 0);
  int port_ = 0;
};

TEST(AddressCheck, GivesUpOnAServerThatNeverAnswers) {
  const SilentPort server;
  std::stop_source stop;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop.request_stop();
  });
  const auto began = std::chrono::steady_clock::now();
  EXPECT_FALSE(Check({.http_address = server.Url()}, stop.get_token()));
  EXPECT_LT(std::chrono::steady_clock::now() - began, kAddressCheckLimit)
      << "a closing window need not wait for the check";
}

TEST(DownloadMail, TheFieldsAreStoredAsTypedLinesAndCheckedOnlyWhileOn) {
  core::SettingsClass settings;
  StoreDownloadMail(settings, true, "a@b\n\n c@d \n", " news ", "failed\n\n  \r\n");
  EXPECT_THAT(settings.DownloadTo, ElementsAre("a@b", "", "c@d"));
  EXPECT_EQ(settings.DownloadSubject, "news");
  EXPECT_EQ(settings.DownloadMessage, "failed");
  EXPECT_TRUE(CheckDownloadMail(settings));

  StoreDownloadMail(settings, true, "", "news", "");
  EXPECT_THAT(settings.DownloadTo, ElementsAre("")) << "an empty text is one empty address";
  EXPECT_EQ(CheckDownloadMail(settings).error(), "No address supplied");
  StoreDownloadMail(settings, true, "a@b", "  ", "");
  EXPECT_EQ(CheckDownloadMail(settings).error(), "Subject text is empty");
  StoreDownloadMail(settings, false, "", "", "");
  EXPECT_TRUE(CheckDownloadMail(settings));
}

}  // namespace
}  // namespace vexo::app::editing

#include <gmock/gmock.h>

#include <ctime>
#include <filesystem>

#include "libs/funcs/files.h"
#include "support/audio/audio_files.h"
#include "support/servers/servers.h"
#include "system/running_program.h"

namespace vexo::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

class DownloadsAndMail : public RunningProgram {
 protected:
  /// Types into the field at that point.
  void Fill(int x, int y, const std::string& text) const {
    screen.Click(config, x, y);
    screen.Type(text);
  }

  /// Makes the active job "news" on the downloads page, due at the next minute of every hour and
  /// saved to `target`, and returns that minute. Leaves it in the common view.
  int NewJobForTheNextMinute(const std::string& target) const {
    // Far enough from the next minute to make the job in time.
    std::time_t now = std::time(nullptr);
    if (std::localtime(&now)->tm_sec > 40) std::this_thread::sleep_for(25s);
    now = std::time(nullptr);
    const int minute = (std::localtime(&now)->tm_min + 1) % 60;

    NestedTab(tabs::kDownloads);
    screen.Click(config, 40, 584);  // "new"
    Fill(500, 287, "news");
    ClickAndWaitForFrame(500, 372, {357, 87});  // "OK"; the new job shows in the common view.
    EXPECT_TRUE(WaitUntil([&] { return Exist(dir.Path("Jobs/news.job")); }));
    screen.Click(config, 357, 87);  // "active"
    for (int step = 0; step < minute; ++step) {
      screen.Click(config, 475, 150);  // The time's plus, slowly enough to count each.
      std::this_thread::sleep_for(50ms);
    }
    screen.Click(config, 740, 154);  // "fill all ->"
    Fill(560, 278, target);
    return minute;
  }

  /// The lines of the folder's files that end in that value, as a secret stored in the clear would.
  std::vector<std::string> LinesEndingIn(const std::string& value) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
      if (!entry.is_regular_file() || entry.path().extension() == ".wav") continue;
      for (const std::string& line : SplitLines(ReadFile(entry.path().string()).value_or(""))) {
        if (line.ends_with("=:=" + value) || line.ends_with("\"" + value + "\"")) {
          found.push_back(entry.path().string() + ": " + line);
        }
      }
    }
    return found;
  }
};

TEST_F(DownloadsAndMail, AJobMadeInTheWindowRunsAndBothTestMailsGoOut) {
  Server smtp(Protocol::kSmtp);
  Server http(Protocol::kHttp);
  http.Put("/news.wav", EncodeAudio("news.wav", Tone({.seconds = 1})));
  InstallWithMailServer(smtp.Port());
  std::filesystem::create_directories(dir.Path("Audio/Music/News"));  // The player's folder.
  Launch();
  OpenConfig();

  // The login, typed where the operator types it.
  MainTab(tabs::kSetup);
  Fill(450, 403, "u");
  Fill(450, 440, "p");

  // The player's book opens on its setup page.
  MainTab(tabs::kPlayer);
  screen.Click(config, 22, 275);  // Mails on.
  Fill(255, 302, "vexo@example.org");
  Fill(255, 352, "desk@example.org");
  Fill(255, 401, "Silence");
  Fill(705, 352, "The programme is silent.");
  screen.Click(config, 500, 451);  // "test"
  EXPECT_TRUE(WaitUntil([&] { return smtp.Count("END") == 1; })) << smtp.Log();

  const int minute = NewJobForTheNextMinute(dir.Path("Audio/Music/News"));

  ClickAndWaitForFrame(240, 120, {240, 120});  // "source"
  Fill(605, 111, http.Url("/news.wav"));
  screen.Click(config, 367, 152);  // "authorize"
  Fill(570, 153, "u");
  Fill(570, 195, "p");

  ClickAndWaitForFrame(232, 150, {232, 150});  // "email"
  Fill(550, 175, "desk@example.org");
  Fill(550, 266, "Download failed");
  Fill(550, 390, "The news did not come.");
  screen.Click(config, 500, 503);  // "test"
  EXPECT_TRUE(WaitUntil([&] { return smtp.Count("END") == 2; })) << smtp.Log();
  screen.Click(config, 180, 584);  // "save"
  std::this_thread::sleep_for(1s);
  Keep("job-saved");

  // The minute is kept as clicked.
  EXPECT_THAT(dir.Read("Jobs/news.job"), HasSubstr(fmt::format("time=:={}\r\n", minute)));
  EXPECT_THAT(smtp.Log(), HasSubstr("Subject: Download failed"));
  // The player takes what it fetches as TTA.
  const std::string landed = dir.Path("Audio/Music/News/news.tta");
  EXPECT_TRUE(WaitUntil([&] { return Exist(landed); }, 150s)) << http.Log();
  std::time_t now = std::time(nullptr);
  EXPECT_EQ(std::localtime(&now)->tm_min, minute);
  EXPECT_THAT(http.Log(), HasSubstr("Authorization: Basic dTpw"));  // "u:p"
  CloseConfig();
  EXPECT_THAT(LinesEndingIn("p"), testing::IsEmpty());
  ShutDown();
}

// The window's check of an address trusts and follows what the job's run does: a private server's
// authority in the certificates folder, and from https redirects on https only.
TEST_F(DownloadsAndMail, TheWindowSavesWhatTheRunFetchesAndRefusesWhatItWouldRefuse) {
  const Certificate certificate;
  dir.Write("Certificates/station.pem", certificate.AuthorityPem());
  Server secure(Protocol::kHttps, &certificate);
  Server plain(Protocol::kHttp);
  secure.Put("/news.txt", "news");
  plain.Put("/news.txt", "news");
  secure.Answer("moved.txt", "302 Found\r\nLocation: " + plain.Url("/news.txt"));
  std::filesystem::create_directories(dir.Path("out"));
  Start("");
  OpenConfig();
  MainTab(tabs::kPlayer);

  const int minute = NewJobForTheNextMinute(dir.Path("out"));
  ClickAndWaitForFrame(240, 120, {240, 120});  // "source"

  Fill(605, 111, secure.Url("/moved.txt"));
  const std::string unsaved = dir.Read("Jobs/news.job");
  screen.Click(config, 180, 584);  // "save"
  std::this_thread::sleep_for(2s);
  Keep("redirect-to-plain-http-refused");
  EXPECT_EQ(dir.Read("Jobs/news.job"), unsaved) << "nothing is written";
  screen.Click(config, 500, 368);  // The box's "close".

  Replace({605, 111}, secure.Url("/news.txt"));
  screen.Click(config, 180, 584);  // "save"
  ASSERT_TRUE(WaitUntil([&] { return dir.Read("Jobs/news.job") != unsaved; }))
      << "a server that the certificates folder vouches for is saved";
  Keep("private-authority-saved");
  EXPECT_TRUE(WaitUntil([&] { return dir.Read("out/news.txt") == "news"; }, 150s))
      << secure.Log() << ErrorLog();
  const std::time_t now = std::time(nullptr);
  EXPECT_EQ(std::localtime(&now)->tm_min, minute);
  EXPECT_EQ(plain.Log(), "") << "the plain server is never asked";
  CloseConfig();
  ShutDown();
}

}  // namespace
}  // namespace vexo::test

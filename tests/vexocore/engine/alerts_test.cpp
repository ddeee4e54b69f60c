#include <gmock/gmock.h>

#include "support/audio/audio_files.h"
#include "support/installation.h"
#include "support/jack/sound_server.h"
#include "support/jack/studio.h"
#include "support/servers/servers.h"
#include "support/wait.h"
#include "vexocore/engine/engine.h"
#include "vexocore/mail/mail_dispatch.h"
#include "vexocore/mail/silence_alert.h"
#include "vexocore/playlist/format_file.h"

namespace vexo::core {
namespace {

using namespace std::chrono_literals;
using test::Protocol;
using test::WaitUntil;
using testing::HasSubstr;
using testing::Not;

/// The header lines after the subject, which the mail tests check one by one.
constexpr std::string_view kFurtherHeaders = "([A-Za-z-]+: [^\r]+\r\n)+";

/// A station on the air, as the program runs it, whose alerts go to a mail server on loopback.
class Alerts : public testing::Test, public test::Installation {
 protected:
  Alerts() {
    settings.UseDefault = false;
    settings.API = "JACK";
    settings.InputDeviceName = settings.OutputDeviceName = "studio";
    settings.SilSendEmailOn = true;
    settings.Mailserver = "127.0.0.1";
    settings.MailServerport = mail_server.Port();
    settings.MailFrom = "s@x.test";
    events.sendmail.Register([this](const EmailVars& mail) { dispatch.OnSendMail(mail); });
  }
  ~Alerts() override { engine.Stop(); }

  void GoOnAir() {
    const Result<> started = engine.Start(settings);
    ASSERT_TRUE(started) << started.error();
  }

  /// Waits for so many mails in all; a mail sent last shows that nothing else was on its way.
  bool Delivered(int mails) {
    dispatch.OnSendMail({.Server = "127.0.0.1",
                         .From = "s@x.test",
                         .To = {"last@x.test"},
                         .Subject = "last",
                         .Port = mail_server.Port(),
                         .SendEmailOn = true});
    return WaitUntil([&] { return mail_server.Count("RCPT TO:<last@x.test>") == 1; }) &&
           mail_server.Count("END") == mails + 1;
  }

  test::SoundServer sound_server;
  test::Studio studio;
  const test::Server mail_server{Protocol::kSmtp};
  EventRegistry events;
  MailDispatch dispatch{clock, logs};
  JobStore jobs{settings.JobDir, keys, logs};
  Engine engine{clock, logs, jobs, events};
};

TEST_F(Alerts, AFailedJobMailsTheFirstTwoRecipientsASecondApartWithoutThePassword) {
  const test::Server web(Protocol::kHttp);
  JobData job = {.Name = "a",
                 .Address = web.Url("/dl/?u/?p/n.mp3"),
                 .Username = "u",
                 .Password = "S3cret",
                 .Active = true,
                 .Retries = 3,
                 .Timeout = 1,
                 .TrgDir = dir.Path("Audio/Other")};
  for (auto& day : job.Weekdata) day.fill("x");
  ASSERT_TRUE(jobs.SaveJob(job));
  settings.DlMailError = true;
  settings.DownloadTo = {"a@x.test", "b@x.test", "c@x.test"};
  settings.DownloadSubject = "DL";
  GoOnAir();

  // The timers' pauses pass while the wall clock stays in the job's minute, 12:00.
  const LocalTime noon = clock.Local();
  ASSERT_TRUE(WaitUntil([&] {
    clock.Advance(1s);
    clock.Set(noon);
    return web.Count("GET") == 2;
  }));
  ASSERT_TRUE(WaitUntil([&] { return mail_server.Count("END") == 2; })) << Log();
  EXPECT_TRUE(Delivered(2));

  const std::string mails = mail_server.Log();
  EXPECT_THAT(mails, testing::ContainsRegex("MAIL FROM:<s@x.test>\nRCPT TO:<a@x.test>\n"
                                            "From: Vexo Player <s@x.test>\r\nTo: <a@x.test>\r\n"
                                            "Subject: DL\r\n" +
                                            std::string(kFurtherHeaders) +
                                            "\r\n\r\nError message\r\n"
                                            "HTTP\\(S\\) download failed with status: 404"));
  EXPECT_THAT(mails, HasSubstr("RCPT TO:<b@x.test>"));
  EXPECT_THAT(mails, Not(HasSubstr("<c@x.test>")));
  EXPECT_THAT(mails + Log(), Not(HasSubstr("S3cret")));
  const std::vector<double> connected = mail_server.ConnectTimes();
  ASSERT_GE(connected.size(), 2u);
  EXPECT_GE(connected[1] - connected[0], 0.9);
  EXPECT_EQ(jobs.GetJob("a.job")->LastHour, -1);
}

TEST_F(Alerts, LastingSilenceOnTheInputIsMailed) {
  settings.SilDetectionOn = true;
  settings.SilTime = 10;
  settings.SilRecipients = {"op@x.test"};
  settings.SilSubject = "Silence";
  settings.SilMessage = "The backup player is on air.";
  ASSERT_TRUE(SaveFormat(settings.FormatDir, "Music/Pop"));
  for (int song = 1; song <= 11; ++song) {  // The player needs that many to take over.
    test::WriteAudio(dir, fmt::format("Audio/Music/Pop/Artist{0} - Title{0}.wav", song),
                     test::Tone({.seconds = 20, .rate = 8000}));
  }
  std::atomic<bool> player_on_air = false;
  events.playerRun.Register([&](int64_t) { player_on_air = true; });
  studio.SetLevel(0);
  GoOnAir();

  ASSERT_TRUE(WaitUntil([&] { return player_on_air.load(); })) << Log();
  clock.Advance(SilenceAlert::kPeriod);
  ASSERT_TRUE(WaitUntil([&] { return mail_server.Count("END") == 1; })) << Log();
  EXPECT_THAT(
      mail_server.Log(),
      testing::ContainsRegex("MAIL FROM:<s@x.test>\nRCPT TO:<op@x.test>\nFrom: <s@x.test>\r\n"
                             "To: <op@x.test>\r\nSubject: Silence\r\n" +
                             std::string(kFurtherHeaders) + "\r\nThe backup player is on air."));
}

}  // namespace
}  // namespace vexo::core

#include <gmock/gmock.h>

#include <map>
#include <regex>

#include "libs/funcs/base64.h"
#include "support/installation.h"
#include "support/servers/servers.h"
#include "support/wait.h"
#include "vexocore/mail/mail_dispatch.h"
#include "vexocore/mail/silence_alert.h"

namespace vexo::core {
namespace {

using namespace std::chrono_literals;
using test::Fault;
using test::Protocol;
using test::Server;
using test::WaitUntil;
using testing::HasSubstr;

class MailTest : public testing::Test, protected test::Installation {
 protected:
  MailTest() {
    settings.SilSendEmailOn = true;
    settings.Mailserver = "127.0.0.1";
    settings.MailFrom = "s@x.test";
    settings.MailServerUsername = "u";
    settings.MailServerPassword = "p";
    settings.DownloadTo = {"a@x.test"};
    settings.DownloadSubject = "DL";
  }

  void SendTo(const Server& server, const std::string& authentication = "none") {
    settings.MailServerport = server.Port();
    settings.MailAuthentication = authentication;
    dispatch->OnSendMail(DownloadMail(settings));
  }

  bool Logged(std::string_view text, size_t times = 1) {
    return WaitUntil([&] { return Split(Log(), text).size() == times + 1; });
  }

  std::optional<MailDispatch> dispatch{std::in_place, clock, logs};
};

TEST_F(MailTest, TheFirstTwoRecipientsEachGetTheirOwnMailUnharmed) {
  const Server server(Protocol::kSmtp);
  settings.DownloadTo = {" ", "a@x.test\r", "", "b@x.test", "c@x.test"};
  settings.DownloadSubject = "DL\r\nBcc: e@x.test";
  settings.DownloadMessage = "one\n.\nQUIT";
  settings.SilSendEmailOn = false;
  SendTo(server);  // Mail is off: no connection, which the log below would show first.
  settings.SilSendEmailOn = true;
  SendTo(server);
  settings.DownloadTo = {"last@x.test"};
  settings.DownloadSubject = "no text";
  settings.DownloadMessage = "";
  SendTo(server);

  ASSERT_TRUE(WaitUntil([&] { return server.Count("END") == 3; }));
  constexpr std::string_view kMail =
      "CONNECT\nMAIL FROM:<s@x.test>\nRCPT TO:<{0}@x.test>\nFrom: Vexo Player <s@x.test>\r\n"
      "To: <{0}@x.test>\r\nSubject: {1}\r\nDate: Wed, 04 Mar 2026 12:00:00 +0000\r\n"
      "Message-ID: <id>\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
      "Content-Transfer-Encoding: 8bit\r\n\r\n{2}\r\nEND\n";
  EXPECT_EQ(
      std::regex_replace(server.Log(), std::regex("Message-ID: <[^>\r\n]+>"), "Message-ID: <id>"),
      fmt::format(kMail, "a", "DL Bcc: e@x.test", "one\r\n.\r\nQUIT") +
          fmt::format(kMail, "b", "DL Bcc: e@x.test", "one\r\n.\r\nQUIT") +
          fmt::format(kMail, "last", "no text", "no text"));
  EXPECT_EQ(Log(), "");
}

TEST_F(MailTest, CarriesItsDateAnIdOfItsOwnAndASubjectInEncodedWordsWhereItIsNotAscii) {
  const Server server(Protocol::kSmtp);
  clock.Set({2026, 3, 4, 9, 5, 7, 0, -(3 * 3600 + 30 * 60)});
  settings.DownloadTo = {"a@x.test", "b@x.test"};
  const std::string subject =
      "Süd: Sender stumm – die Überwachung 🎙 übernimmt seit 09:05 Uhr";
  settings.DownloadSubject = subject;
  SendTo(server);
  ASSERT_TRUE(WaitUntil([&] { return server.Count("END") == 2; }));

  Stringlist ids;
  for (const std::string& logged : Split(server.Log(), "END\n")) {
    if (logged.empty()) continue;
    const size_t start = logged.find("From:");
    const std::string head = logged.substr(start, logged.find("\r\n\r\n") - start);
    std::map<std::string, std::string> fields;
    for (const std::string& line : Split(head, "\r\n")) {
      EXPECT_LE(line.size(), 78u) << line;
      if (line.starts_with(' ')) {
        fields["Subject"] += line;  // The one field that is folded.
      } else {
        fields[line.substr(0, line.find(':'))] = line.substr(line.find(':') + 2);
      }
    }
    EXPECT_EQ(fields["Date"], "Wed, 04 Mar 2026 09:05:07 -0330");
    EXPECT_EQ(fields["MIME-Version"], "1.0");
    EXPECT_EQ(fields["Content-Type"], "text/plain; charset=UTF-8");
    EXPECT_EQ(fields["Content-Transfer-Encoding"], "quoted-printable");  // The subject as body.
    EXPECT_THAT(fields["Message-ID"], testing::MatchesRegex("<[0-9a-z.]+@x\\.test>"));
    ids.push_back(fields["Message-ID"]);

    std::string decoded;
    const Stringlist words = Split(fields["Subject"], " ");
    EXPECT_GT(words.size(), 1u);
    for (const std::string& word : words) {
      std::smatch parts;
      ASSERT_TRUE(
          std::regex_match(word, parts, std::regex("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]+)\\?=")))
          << word;
      EXPECT_LE(word.size(), 75u);
      const std::string characters = DecodeBase64(parts[1].str());
      EXPECT_EQ(ToUtf8(ToUtf32(characters)), characters) << "a character split between words";
      decoded += characters;
    }
    EXPECT_EQ(decoded, subject);
  }
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_NE(ids[0], ids[1]);
}

TEST_F(MailTest, ABodyBeyondAsciiTravelsIn7BitsAndDecodesAsTyped) {
  const Server server(Protocol::kSmtp);
  const std::string typed =
      "Grüße aus dem Studio:\n"
      "Sender stumm seit 09:05 Uhr, die Überwachung übernimmt, bis das Programm zurückkehrt.\n"
      ".\n"
      ".. = Punkt \n"
      "Ende\t";
  settings.DownloadMessage = typed;
  SendTo(server);
  ASSERT_TRUE(WaitUntil([&] { return server.Count("END") == 1; }));

  const std::string logged = server.Log();
  EXPECT_TRUE(std::ranges::all_of(logged, [](char c) { return (c & 0x80) == 0; })) << logged;
  EXPECT_THAT(logged, HasSubstr("Content-Type: text/plain; charset=UTF-8\r\n"
                                "Content-Transfer-Encoding: quoted-printable\r\n\r\n"));
  const size_t start = logged.find("\r\n\r\n") + 4;
  const std::string body = logged.substr(start, logged.rfind("\r\nEND") - start);
  for (const std::string& line : Split(body, "\r\n")) {
    EXPECT_LE(line.size(), 76u) << line;
    EXPECT_FALSE(line.ends_with(' ') || line.ends_with('\t')) << line;
    EXPECT_THAT(line, testing::MatchesRegex("([^=]|=[0-9A-F][0-9A-F])*=?")) << line;
  }
  const std::string unwrapped = ReplaceAll(body, "=\r\n", "");
  std::string decoded;
  for (size_t i = 0; i < unwrapped.size(); ++i) {
    if (unwrapped[i] != '=') {
      decoded += unwrapped[i];
    } else {
      decoded += static_cast<char>(std::stoi(unwrapped.substr(i + 1, 2), nullptr, 16));
      i += 2;
    }
  }
  EXPECT_EQ(decoded, ReplaceLineBreaks(typed, "\r\n"));
}

TEST_F(MailTest, ArrivesOverTlsAndStartTlsWithAPlainLogin) {
  const test::Certificate certificate;
  const test::SystemRoot root(certificate);
  for (const auto& [protocol, name] :
       {std::pair(Protocol::kSmtps, "TLS/SSL"), {Protocol::kSmtpStartTls, "STARTTLS"}}) {
    const Server server(protocol, &certificate);
    SendTo(server, name);
    ASSERT_TRUE(WaitUntil([&] { return server.Count("END") == 1; })) << Log();
    EXPECT_THAT(server.Log(), HasSubstr("AUTH PLAIN u p\nMAIL FROM"));
  }
  dispatch.reset();
}

TEST_F(MailTest, AServerWithAWrongCertificateOrNoneGetsNoPassword) {
  const test::Certificate certificate("DNS:other.test");
  const test::SystemRoot root(certificate);
  const Server tls(Protocol::kSmtps, &certificate);
  const Server start_tls(Protocol::kSmtpStartTls, &certificate);
  const Server plain(Protocol::kSmtp);
  SendTo(tls, "TLS/SSL");
  SendTo(start_tls, "STARTTLS");
  SendTo(plain, "STARTTLS");
  ASSERT_TRUE(Logged("No email send:", 3));
  for (const Server* server : {&tls, &start_tls, &plain}) EXPECT_EQ(server->Log(), "CONNECT\n");
}

TEST_F(MailTest, EveryRecipientsFailureIsLogged) {
  const Server server(Protocol::kSmtp);
  server.SetFault(Fault::kRefuse);
  settings.DownloadTo = {"a@x.test>\r\nRCPT TO:<e@x.test", "b@x.test"};
  SendTo(server);
  ASSERT_TRUE(Logged("No email send:", 2));
  EXPECT_THAT(Log(), HasSubstr("554 Not wanted"));
  EXPECT_EQ(server.Count("CONNECT"), 1);
}

TEST_F(MailTest, AnIncompleteMailIsLoggedUnlessMailIsOff) {
  EmailVars mail = {.To = {" "}, .Username = "u", .Port = 587};
  dispatch->OnSendMail(mail);
  EXPECT_EQ(Log(), "");
  mail.SendEmailOn = true;
  const std::pair<std::string, std::string*> steps[] = {
      {"servername", &mail.Server},
      {"subject", &mail.Subject},
      {"sender", &mail.From},
      {"recipient", &mail.To[0]},
      {"username and/or password", &mail.Password}};
  for (const auto& [missing, field] : steps) {
    dispatch->OnSendMail(mail);
    EXPECT_THAT(SplitLines(Log()).at(0),
                HasSubstr("Could not send email: " + missing + " not supplied."));
    *field = "x";
  }
}

TEST_F(MailTest, AStalledServerHoldsUpNeitherTheCallerNorTheShutdown) {
  const Server server(Protocol::kSmtp);
  server.SetFault(Fault::kStall);
  SendTo(server);
  SendTo(server);
  ASSERT_TRUE(WaitUntil([&] { return server.Count("stalled") == 1; }));
  dispatch.reset();
  EXPECT_TRUE(Logged("No email send: cancelled", 2));
}

TEST(SilenceAlertTest, GoesOutOncePerSilenceAndAtMostOnceAnHour) {
  test::ManualClock clock;
  SettingsClass settings;
  settings.SilSubject = "Silence";
  Stringlist sent;
  SilenceAlert alert(clock, [&](const EmailVars& mail) { sent.push_back(mail.Subject); });
  const struct {
    std::chrono::minutes later;
    int take_over;
    size_t mails;
  } ticks[] = {{1min, 0, 0}, {1min, 1, 1},  {120min, 1, 1}, {1min, 2, 2},  {1min, 0, 2},
               {1min, 3, 2}, {58min, 3, 2}, {1min, 3, 3},   {120min, 0, 3}};
  for (const auto& tick : ticks) {
    clock.Advance(tick.later);
    alert.Tick(settings, tick.take_over);
    ASSERT_EQ(sent, Stringlist(tick.mails, "Silence")) << &tick - ticks;
  }
}

}  // namespace
}  // namespace vexo::core

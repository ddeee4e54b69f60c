#include <filesystem>
#include <future>

#include "job_fixture.h"
#include "support/audio/audio_files.h"
#include "support/servers/servers.h"
#include "support/wait.h"
#include "vexocore/downloads/http_address.h"
#include "vexocore/downloads/job_store.h"

namespace vexo::core {
namespace {

using namespace std::chrono_literals;
using test::Fault;
using test::Protocol;
using test::WaitUntil;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The job fetches "pub/t.wav" from a server, to replace an older "t.tta".
class RemoteJobTest : public JobFixture {
 protected:
  void Serve(Protocol protocol, std::string_view certified = "IP:127.0.0.1") {
    if (protocol == Protocol::kHttps || protocol == Protocol::kFtps) {
      certificate.emplace(certified);
      dir.Write("Certificates/ca.pem", certificate->AuthorityPem());
    }
    server.emplace(protocol, certificate ? &*certificate : nullptr);
    server->Put("pub/t.wav", wav);
    dir.Write("out/t.tta", "old");
    job.Username = "u";
    job.Password = "p";
    job.Timeout = 60;
    if (protocol == Protocol::kHttp || protocol == Protocol::kHttps) {
      job.Type = "HTTP";
      job.Address = server->Url("/pub/t.wav");
      job.Authorize = true;
      return;
    }
    const bool sftp = protocol == Protocol::kSftp;
    job.Type = sftp ? "SFTP" : certificate ? "FTPS" : "FTP";
    job.Address = "127.0.0.1";
    job.Port = std::to_string(server->Port());
    job.SrcDir = sftp ? "pub" : "/pub";
    job.Filename = "t.wav";
    job.DeleteAfter = true;
    if (sftp) dir.Write("Settings/known_hosts", server->KnownHostsLine());
  }

  void ExpectPlaced(const std::string& name = "out/t.tta") {
    EXPECT_TRUE(test::ReadAudio(dir.Path(name)) == test::ReadAudio(dir.Write("sent.wav", wav)));
    EXPECT_THAT(ScanDir(settings.TmpDir), IsEmpty());
  }

  void ExpectNothingLost() {
    EXPECT_EQ(dir.Read("out/t.tta"), "old");
    EXPECT_TRUE(server->Has("pub/t.wav"));
  }

  const std::string wav = test::EncodeAudio("t.wav", test::Tone());
  std::optional<test::Certificate> certificate;
  std::optional<test::Server> server;
};

class EveryProtocolTest : public RemoteJobTest, public testing::WithParamInterface<Protocol> {
 protected:
  EveryProtocolTest() { Serve(GetParam()); }
};

constexpr const char* kProtocolNames[] = {"Http", "Https", "Ftp", "Ftps", "Sftp"};

INSTANTIATE_TEST_SUITE_P(, EveryProtocolTest,
                         testing::Values(Protocol::kHttp, Protocol::kHttps, Protocol::kFtp,
                                         Protocol::kFtps, Protocol::kSftp),
                         [](const auto& protocol) { return kProtocolNames[protocol.index]; });

TEST_P(EveryProtocolTest, PlacesTheFileAndThenNeverALeftoverInItsStead) {
  const std::string leftover = test::EncodeAudio("t.wav", test::Tone({.hz = 440}));
  dir.Write("Tmp/t.wav", leftover);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Log(), "");
  ExpectPlaced();
  EXPECT_EQ(server->Has("pub/t.wav"), !job.DeleteAfter);

  server->Answer("pub/t.wav", "503 retry in 200 s");
  dir.Write("Tmp/t.wav", leftover);
  EXPECT_FALSE(Run());
  EXPECT_THAT(Log(), testing::ContainsRegex(
                         "status: 503|Could not download file|could not open remote file"));
  ExpectPlaced();
}

TEST_P(EveryProtocolTest, ACutOrAStallLosesNothingAndIsLogged) {
  for (const Fault fault : {Fault::kCut, Fault::kStall}) {
    server->SetFault(fault);
    if (fault == Fault::kStall) services.limits.stall = 1s;
    logs.DeleteLog();
    EXPECT_FALSE(Run());
    EXPECT_THAT(Log(), testing::ContainsRegex(fault == Fault::kCut ? "incomplete|mismatch|hostfile"
                                                                   : "timed out|No server"));
    ExpectNothingLost();
  }
}

TEST_P(EveryProtocolTest, AStopEndsATransferAndItsRetriesWithoutAnAlert) {
  server->SetFault(Fault::kStall);
  services.limits.stall = 24h;
  job.Retries = 4;
  {
    const std::jthread run([&](std::stop_token stop) { EXPECT_FALSE(Run(stop)); });
    ASSERT_TRUE(WaitUntil([&] { return server->Count("stalled") == 1; }));
  }
  ExpectNothingLost();
  EXPECT_EQ(Log(), "");
  EXPECT_THAT(mails, IsEmpty());
}

TEST_F(RemoteJobTest, HttpSendsTheAddressAsTypedWithTheLoginThatItsFileKeeps) {
  Serve(Protocol::kHttp);
  server->Put("Dir/My Song.wav", wav);
  dir.Write("Tmp/My Song.wav", test::EncodeAudio("t.wav", test::Tone({.hz = 440})));
  job.Address = server->Url("/Dir/My%20Song.wav?Key=a/b.txt");
  job.Authorize = false;  // As a job read from its file has it, until the reader decides.
  JobStore store(settings.JobDir, keys, logs);
  ASSERT_TRUE(store.SaveJob(job));
  job = store.GetJob("a.job").value();
  ASSERT_TRUE(Run()) << Log();
  ExpectPlaced("out/My Song.tta");
  for (const char* line : {"GET /Dir/My%20Song.wav?Key=a/b.txt\n", "User-Agent: vexo\n",
                           "Authorization: Basic dTpw\n"}) {
    EXPECT_EQ(server->Count(line), 1) << line;
  }
}

TEST_F(RemoteJobTest, AFailureIsRetriedAfterItsPauseAndReportedOnceWithoutThePassword) {
  Serve(Protocol::kHttp);
  job.Address = server->Url("/dl/?u/?p/n.mp3");
  job.Password = "S3cret";
  job.Retries = 3;
  job.Timeout = 1;
  settings.DownloadMessage = "Look";
  const auto start = clock.Steady();
  auto run = std::async(std::launch::async, [&] { return Run(); });
  EXPECT_TRUE(WaitUntil([&] { return server->Count("GET") == 1; }));
  EXPECT_TRUE(WaitUntil([&] { return clock.Advance(1s), server->Count("GET") == 2; }));
  EXPECT_GE(clock.Steady() - start, 60s);
  EXPECT_FALSE(run.get());

  EXPECT_EQ(server->Count("GET /dl/u/S3cret/n.mp3\n"), 2);
  EXPECT_EQ(server->Count("Authorization"), 0);
  const std::string errors =
      Join(Stringlist(2, "HTTP(S) download failed with status: 404 Not Found"), "\n");
  EXPECT_THAT(Log(), HasSubstr(errors));
  EXPECT_THAT(Log(), Not(HasSubstr("S3cret")));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
    EXPECT_THAT(entry.path().string(), Not(HasSubstr("S3cret")));
  }
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].Message, "Look\nError message\n" + errors);
}

TEST(HttpAddressTest, CredentialsChangeNeitherTheAddressAroundThemNorAnyName) {
  const std::array<std::string, 3> cases[] = {
      {"http://h/?u/?p/n.mp3", "http://h/a%3Fp/%2F..%40/n.mp3", "n.mp3"},
      {"http://h/?p-?u.mp3", "http://h/%2F..%40-a%3Fp.mp3", "p-u.mp3"},
      {"http://?u:?p@h/n.mp3#top", "http://a%3Fp:%2F..%40@h/n.mp3#top", "n.mp3"},
      {"http://me:pw@h?x=/y", "http://me:pw@h?x=/y", ""}};
  for (const auto& [typed, requested, name] : cases) {
    const HttpAddress address(
        {.Address = typed, .Username = "a?p", .Password = "/..@", .Authorize = true});
    EXPECT_EQ(address.secret_url, requested);
    EXPECT_EQ(address.file_name, name);
    EXPECT_EQ(address.server, "h");
  }
}

TEST_F(RemoteJobTest, APrivateAuthorityCountsOnlyOnceItIsInTheCertificatesFolder) {
  dir.Write("Certificates/a-note.txt", "-----BEGIN CERTIFICATE-----\n?\n-----END CERTIFICATE-----");
  for (const Protocol protocol : {Protocol::kHttps, Protocol::kFtps}) {
    Serve(protocol);
    RemoveFile(dir.Path("Certificates/ca.pem"));
    EXPECT_FALSE(Run());
    EXPECT_THAT(server->Log(), Not(testing::ContainsRegex("GET|USER|PASS")));
    dir.Write("Certificates/ca.pem", certificate->AuthorityPem());
    EXPECT_TRUE(Run()) << Log();
  }
}

TEST_F(RemoteJobTest, HttpsTellsARefusedCertificateWhyAndKeepsNoServerForOneThatIsNotThere) {
  constexpr std::string_view kUnknownIssuer =
      "HTTP(S) download failed: SSL certificate problem: unable to get local issuer certificate";
  const auto with_authority_as_der = [&] {
    const std::string pem = dir.Write("Certificates/ca.pem", certificate->AuthorityPem());
    test::RunProgram({"openssl", "x509", "-in", pem, "-outform", "DER", "-out",
                      dir.Path("Certificates/ca.der")});
    RemoveFile(pem);
  };
  const struct {
    std::string_view certified;
    std::function<void()> prepare;
    std::string_view logged;
  } cases[] = {
      {"DNS:other.test", [] {},
       "HTTP(S) download failed: SSL: no alternative certificate subject name matches target host "
       "name '127.0.0.1'"},
      {"IP:127.0.0.1", [&] { RemoveFile(dir.Path("Certificates/ca.pem")); }, kUnknownIssuer},
      {"IP:127.0.0.1", with_authority_as_der, kUnknownIssuer},
      {"IP:127.0.0.1", [&] { server.reset(); },
       "HTTP(S) download failed with status: No server on 127.0.0.1:{}"},
  };
  for (const auto& [certified, prepare, logged] : cases) {
    Serve(Protocol::kHttps, certified);
    const int port = server->Port();
    prepare();
    logs.DeleteLog();
    EXPECT_FALSE(Run());
    EXPECT_THAT(Log(), HasSubstr(fmt::format(fmt::runtime(logged), port)));
    if (server) {
      EXPECT_EQ(server->Count("GET"), 0);
    }
  }
}

TEST_F(RemoteJobTest, HttpsFollowsRedirectsOnHttpsOnlyAndHttpToEither) {
  Serve(Protocol::kHttps);
  const test::Server plain(Protocol::kHttp);
  plain.Put("pub/t.wav", wav);
  server->Put("pub/moved.wav", wav);
  server->Answer("pub/t.wav", "302 Found\r\nLocation: " + plain.Url("/pub/t.wav"));
  EXPECT_FALSE(Run());
  EXPECT_THAT(Log(), HasSubstr("HTTP(S) download failed: a redirect from https to http is not "
                               "followed"));
  EXPECT_EQ(plain.Log(), "");
  EXPECT_EQ(dir.Read("out/t.tta"), "old");
  EXPECT_THAT(ScanDir(settings.TmpDir), IsEmpty());

  server->Answer("pub/t.wav", "302 Found\r\nLocation: /pub/moved.wav");
  EXPECT_TRUE(Run()) << Log();
  ExpectPlaced();

  dir.Write("out/t.tta", "old");
  plain.Answer("pub/t.wav", "302 Found\r\nLocation: " + server->Url("/pub/moved.wav"));
  job.Address = plain.Url("/pub/t.wav");
  EXPECT_TRUE(Run()) << Log();
  ExpectPlaced();
}

TEST_F(RemoteJobTest, FtpsNeedsTlsAndTheRightServerName) {
  Serve(Protocol::kFtp);
  job.Type = "FTPS";
  EXPECT_FALSE(Run());
  EXPECT_EQ(server->Count("PASS"), 0);

  Serve(Protocol::kFtps, "DNS:ftp.x.test");
  EXPECT_FALSE(Run());
  EXPECT_THAT(mails.back().Message, HasSubstr("ERROR: Could not read FTPS directory."));
  job.Servername = "ftp.x.test";
  EXPECT_TRUE(Run()) << Log();
  EXPECT_EQ(server->Count("RETR /pub/t.wav\n"), 1);
  EXPECT_EQ(server->Count("DELE /pub/t.wav\n"), 1);
}

TEST_F(RemoteJobTest, TheSourceOutlivesAFailedConversionAndARefusedDeleteKeepsTheFile) {
  for (const Protocol protocol : {Protocol::kFtp, Protocol::kSftp}) {
    Serve(protocol);
    server->Put("pub/t.wav", "junk");
    EXPECT_FALSE(Run());
    ExpectNothingLost();

    server->Put("pub/t.wav", wav);
    server->SetFault(Fault::kRefuse);
    EXPECT_TRUE(Run());
    ExpectPlaced();
    EXPECT_THAT(Log(), HasSubstr("Could not delete source file in " + job.Type + " job a"));
  }
}

TEST_F(RemoteJobTest, FtpDeletesOnlyOnceTheTargetIsWholeAndLeavesNoCopyBehind) {
  Serve(Protocol::kFtp);
  ASSERT_FALSE(Exist("t.wav")) << "the working folder";
  server->Watch(dir.Path("out/t.tta"));
  ASSERT_TRUE(Run()) << Log();
  const uintmax_t placed = std::filesystem::file_size(dir.Path("out/t.tta"));
  EXPECT_EQ(server->Count(fmt::format("DELE /pub/t.wav\nWATCHED {}\n", placed)), 1);
  EXPECT_FALSE(Exist("t.wav"));
  EXPECT_THAT(ScanDir(settings.TmpDir), IsEmpty());
}

TEST_F(RemoteJobTest, FtpWithoutAUserNameLogsInAsAnonymous) {
  Serve(Protocol::kFtp);
  job.Username = job.Password = "";
  job.DeleteAfter = false;
  ASSERT_TRUE(Run()) << Log();
  ExpectPlaced();
  EXPECT_GT(server->Count("USER anonymous\nPASS anonymous\n"), 0);
  EXPECT_EQ(server->Count("USER u"), 0);
}

TEST_F(RemoteJobTest, FtpTriesAServerNameThatDoesNotResolveAsOftenAsItsRetriesSayAMinuteApart) {
  job.Type = "FTP";
  job.Address = "nowhere.invalid";
  job.Filename = "t.wav";
  for (const int64_t attempts : {1, 3}) {
    job.Retries = attempts;
    const auto start = clock.Steady();
    auto run = std::async(std::launch::async, [&] { return Run(); });
    while (run.wait_for(10ms) != std::future_status::ready) clock.Advance(1s);
    EXPECT_FALSE(run.get());
    EXPECT_GE(clock.Steady() - start, (attempts - 1) * 1min);
    EXPECT_LT(clock.Steady() - start, attempts * 1min);
  }
  EXPECT_THAT(Log(), HasSubstr("Error in downloading FTP job a (nowhere.invalid): CONNECT ERROR: "
                               "FTPS Connection Error"));
}

TEST_F(RemoteJobTest, ABundleCacheThatCannotBeWrittenLeavesHttpsTheFoldersOwnAndFailsFtpsAloud) {
  MakeDir(dir.Path("Certificates/poolbackup.pem"));
  Serve(Protocol::kHttps);
  EXPECT_TRUE(Run()) << Log();
  Serve(Protocol::kFtps);
  EXPECT_FALSE(Run());
  EXPECT_THAT(Log(), HasSubstr("Error in downloading FTPS job a"));
  EXPECT_THAT(Log(), HasSubstr("poolbackup.pem"));
  EXPECT_EQ(server->Count("PASS"), 0);
}

TEST_F(RemoteJobTest, SftpOffersNoLoginToAnUnknownOrChangedServer) {
  Serve(Protocol::kSftp);
  const test::Server other(Protocol::kSftp);
  const std::string wrong_key =
      ReplaceAll(other.KnownHostsLine(), fmt::format("]:{}", other.Port()), "]:" + job.Port);
  const std::string fingerprint =
      Split(test::RunProgram({"ssh-keygen", "-lf", dir.Path("Settings/known_hosts")}).output, " ")
          .at(1);
  for (const std::string& known : {std::string(), wrong_key}) {
    settings.KnownHosts = dir.Write("hosts", known);
    EXPECT_FALSE(Run());
    EXPECT_THAT(mails.back().Message, HasSubstr("SFTP connection failed: Dial error:"));
    EXPECT_THAT(mails.back().Message, HasSubstr(fingerprint));
  }
  EXPECT_EQ(server->Count("userauth-request"), 0);
}

TEST_F(RemoteJobTest, SftpLogsInWithAProtectedKeyAlone) {
  Serve(Protocol::kSftp);
  job.Certfile = server->NewLoginKey("open sesame");
  EXPECT_FALSE(Run());
  EXPECT_THAT(Log(), HasSubstr("SFTP connection failed: Error parsing key:"));
  job.Passphrase = "open sesame";
  EXPECT_TRUE(Run()) << Log();
  EXPECT_GT(server->Count("userauth-request for user u service ssh-connection method publickey"),
            0);
  EXPECT_EQ(server->Count("method password"), 0);
}

}  // namespace
}  // namespace vexo::core

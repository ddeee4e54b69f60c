#include <gmock/gmock.h>

#include <filesystem>

#include "libs/funcs/files.h"
#include "net/bramlo/certificates.h"
#include "net/tulk/http.h"
#include "support/manual_clock.h"
#include "support/servers/servers.h"

namespace vexo::net {
namespace {

using namespace std::chrono_literals;
using test::Fault;
using test::Protocol;
using testing::HasSubstr;
using testing::Not;

const tulk::GetOptions kUnhurried = {.time_limit = 60s};

TEST(Address, OnlyAHostAndAPortMakeAnEndpoint) {
  EXPECT_EQ(ParseEndpoint("host", 22)->Text(), "host:22");
  EXPECT_EQ(ParseEndpoint("[::1]:2121", 21)->Text(), "[::1]:2121");
  for (const char* bad : {"", "h:", "h:70000", "h:21x", "h:21:21", "u:p@h", "h/dir", "h\r\nQUIT"}) {
    EXPECT_FALSE(ParseEndpoint(bad, 21)) << bad;
  }
}

TEST(Address, MessagesNameTheServerAlone) {
  for (const char* address :
       {"h:8", "HTTPS://h:8/a@b", "http://u:p@ss@h:8?key=1", "http:\\\\h:8\\a"}) {
    EXPECT_EQ(GetServer(address), "h:8") << address;
  }
}

TEST(Http, ASmallGetNeedsStatus200AndKeepsToItsTimeLimit) {
  const test::Server server(Protocol::kHttp);
  server.Put("latest.txt", "26.3");
  server.Answer("busy", "503 retry in 200 s");
  EXPECT_EQ(tulk::Get(server.Url("/latest.txt"), kUnhurried), "26.3");
  EXPECT_EQ(tulk::Get(server.Url("/busy"), kUnhurried).error(), "503 retry in 200 s");
  server.SetFault(Fault::kStall);
  EXPECT_THAT(tulk::Get(server.Url("/latest.txt"), {.time_limit = 200ms}).error(),
              HasSubstr("time"));
}

TEST(Http, TheAddressCheckFollowsRedirectsButOnlyToWebServers) {
  const test::Server server(Protocol::kHttp);
  server.Answer("old", "302 Found\r\nLocation: /missing");
  server.Answer("loop", "302 Found\r\nLocation: /loop");
  server.Answer("local", "302 Found\r\nLocation: file:///etc/passwd");
  EXPECT_EQ(tulk::CheckAddress(server.Url("/old"), {}, kUnhurried), server.Url("/missing"));
  EXPECT_EQ(tulk::CheckAddress(server.Url("/A b%20c"), {}, kUnhurried), server.Url("/A%20b%20c"));
  for (const std::string& bad : {server.Url("/loop"), server.Url("/local"),
                                 server.Url("/").substr(7), std::string("file:///etc/passwd")}) {
    EXPECT_FALSE(tulk::CheckAddress(bad, {}, kUnhurried)) << bad;
  }
  EXPECT_EQ(server.Count("GET /loop"), 11);
}

TEST(Http, ALoginDoesNotFollowARedirectToAnotherServer) {
  const test::Server first(Protocol::kHttp), second(Protocol::kHttp);
  first.Answer("a", "302 Found\r\nLocation: " + second.Url("/b"));
  second.Put("b", "");
  const test::TempDir dir;
  ASSERT_TRUE(tulk::Download({first.Url("/a"), "", {{"u", "p"}}}).Try(dir.Path("a"), {}, {}));
  EXPECT_TRUE(Exist(dir.Path("a")));
  EXPECT_EQ(first.Count("Authorization"), 1);
  EXPECT_EQ(second.Count("Authorization"), 0);
}

TEST(Http, AFurtherTryContinuesOnlyTheSameVersionOfAFile) {
  const test::Server server(Protocol::kHttp);
  const test::TempDir dir;
  for (const std::string later : {"0123456789", "abcdefghij"}) {
    tulk::Download download({server.Url("/a")});
    server.Put("a", "0123456789");
    server.SetFault(Fault::kCut);
    EXPECT_THAT(download.Try(dir.Path("a"), {}, {}).error(), HasSubstr("file incomplete"));
    server.Put("a", later);
    server.SetFault(Fault::kNone);
    EXPECT_TRUE(download.Try(dir.Path("a"), {}, {}));
    EXPECT_EQ(dir.Read("a"), later);
  }
  EXPECT_EQ(server.Count("Range: bytes=5-"), 2);
}

class BundleTest : public testing::Test {
 protected:
  Trust Load(const std::string& url) {
    return bramlo::LoadCertificates(dir.Path(), url, clock, {}).value();
  }
  Trust Load() { return Load(service.Url("/roots")); }

  const test::Certificate certificate, old_root, new_root;
  const test::SystemRoot system_root{certificate};
  const test::Server service{Protocol::kHttps, &certificate};
  const test::TempDir dir;
  test::ManualClock clock;
};

TEST_F(BundleTest, IsFetchedAfterSevenDaysAndOutlivesAFailedFetch) {
  const std::string cache = dir.Write("poolbackup.pem", old_root.AuthorityPem());
  std::filesystem::last_write_time(cache, std::chrono::file_clock::from_sys(clock.Now()));
  clock.Advance(7 * 24h);
  EXPECT_EQ(Load().pem, old_root.AuthorityPem());
  EXPECT_EQ(service.Count("GET"), 0);

  clock.Advance(24h);
  service.Put("roots", "<html>Please log in</html>");
  EXPECT_EQ(Load().pem, old_root.AuthorityPem());
  EXPECT_EQ(service.Count("GET"), 1);

  service.Put("roots", "# Roots\n\n" + new_root.AuthorityPem());
  const Trust trust = Load();
  EXPECT_EQ(trust.pem, new_root.AuthorityPem());
  EXPECT_FALSE(trust.system_roots);
  EXPECT_EQ(dir.Read("poolbackup.pem") + "\n", new_root.AuthorityPem());
}

TEST_F(BundleTest, NeverComesOverPlainHttp) {
  const test::Server plain(Protocol::kHttp);
  plain.Put("roots", new_root.AuthorityPem());
  service.Answer("roots", "302 Found\r\nLocation: " + plain.Url("/roots"));
  for (const std::string& url : {plain.Url("/roots"), service.Url("/roots")}) {
    const Trust trust = Load(url);
    EXPECT_TRUE(trust.system_roots);
    EXPECT_THAT(trust.pem, Not(HasSubstr("CERTIFICATE")));
  }
  EXPECT_EQ(plain.Log(), "");
}

}  // namespace
}  // namespace vexo::net

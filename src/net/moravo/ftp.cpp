#include "net/moravo/ftp.h"

#include <algorithm>

#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"
#include "libs/funcs/timer.h"
#include "net/local_file.h"
#include "net/transfer.h"

namespace vexo::net::moravo {
namespace {

using namespace std::chrono_literals;

constexpr int kFtpPort = 21;
constexpr auto kRetryInterval = 1min;
constexpr auto kDefaultTimeOut = 5s;
constexpr size_t kMaxListingBytes = 64 << 20;

Result<Endpoint> CheckedEndpoint(const InitConfig& config) {
  if (BreaksLine(config.User + config.Password + config.FtpPath + config.Filename)) {
    return Fail("line break in the login or the path");
  }
  return ParseEndpoint(config.ServerAddress, kFtpPort);
}

std::string RemotePath(const InitConfig& config) {
  return JoinToSlash(config.FtpPath, config.Filename);
}

/// One login, for one path. Commands carry the whole path, so that all of them mean the same file.
class FtpTransfer : public Transfer {
 public:
  FtpTransfer(const InitConfig& config, const Endpoint& server, const std::string& url_path,
              const Patience& patience)
      : Transfer(fmt::format("ftp://{}/{}", CertifiedName(config, server), url_path), "ftp",
                 patience) {
    SetList(CURLOPT_CONNECT_TO, "::" + server.Text());
    Set(CURLOPT_FTP_FILEMETHOD, long{CURLFTPMETHOD_NOCWD});
    const bool anonymous = config.User.empty();
    SetLogin(anonymous ? "anonymous" : config.User, anonymous ? "anonymous" : config.Password);
    const std::chrono::seconds time_out =
        config.TimeOut > 0s ? std::min<std::chrono::seconds>(config.TimeOut, 24h) : kDefaultTimeOut;
    Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(time_out.count()));
    Set(CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(time_out.count()));
    if (config.Tls) {
      Set(CURLOPT_USE_SSL, long{CURLUSESSL_ALL});
      Set(CURLOPT_FTPSSLAUTH, long{CURLFTPAUTH_TLS});
      SetTrust(*config.Tls);
    }
  }

 private:
  static std::string CertifiedName(const InitConfig& config, const Endpoint& server) {
    const bool named = config.Tls && !config.ServerName.empty();
    return named ? Endpoint{config.ServerName, server.port}.Text() : server.Text();
  }
};

struct Listing {
  Result<std::string> names;
  bool host_known;
};

Listing ListFolder(const InitConfig& config, const Endpoint& server, const Patience& patience) {
  std::string folder = JoinToSlash(config.FtpPath);
  if (!folder.empty() && !folder.ends_with('/')) folder += '/';
  FtpTransfer transfer(config, server, PercentEncode(folder), patience);
  transfer.Set(CURLOPT_DIRLISTONLY, 1L);
  std::string names;
  const Result<> listed = transfer.Perform([&](std::string_view piece) -> Result<> {
    if (names.append(piece).size() > kMaxListingBytes) return Fail("the listing is too long");
    return {};
  });
  return {listed.map([&] { return std::move(names); }),
          transfer.Code() != CURLE_COULDNT_RESOLVE_HOST};
}

/// Some servers list each name with its folder.
bool IsListed(const std::string& names, const std::string& filename) {
  return std::ranges::any_of(SplitLines(names),
                             [&](const std::string& line) { return BaseName(line) == filename; });
}

Result<> DownloadFailure(const InitConfig& config, std::string_view reason) {
  return Fail("ERROR: Could not download file {} from FTPS server -> {}.", config.Filename, reason);
}

Result<> ConnectFailure(std::string_view reason) {
  return Fail("CONNECT ERROR: FTPS Connection Error {}", reason);
}

Result<> Retrieve(const InitConfig& config, const Endpoint& server, const std::string& destination,
                  const Patience& patience) {
  LocalFile file;
  if (const Result<> opened = file.Open(destination); !opened) {
    return Fail("ERROR: Could not create local file. Skipping file:{} -> {}", config.Filename,
                opened.error());
  }
  FtpTransfer transfer(config, server, PercentEncode(RemotePath(config)), patience);
  const Result<> done =
      transfer.Perform([&](std::string_view piece) { return file.Write(piece); }).and_then([&] {
        return file.Close();
      });
  // libcurl holds what arrived against the size that the server announced.
  if (transfer.Code() == CURLE_PARTIAL_FILE) {
    return Fail("ERROR: File size mismatch. Downloaded File may be corrupted.");
  }
  return done ? done : DownloadFailure(config, done.error());
}

}  // namespace

Result<> Download(const InitConfig& config, const std::string& destination, const Clock& clock,
                  const Patience& patience) {
  const Result<Endpoint> server = CheckedEndpoint(config);
  if (!server) return ConnectFailure(server.error());

  Listing listing = ListFolder(config, *server, patience);
  for (int64_t attempts = 1; !listing.host_known && attempts < config.ConnectRetry; ++attempts) {
    if (!Delay(clock, kRetryInterval, patience.stop)) break;
    listing = ListFolder(config, *server, patience);
  }
  if (!listing.host_known) return ConnectFailure(listing.names.error());
  if (!listing.names) {
    return Fail("ERROR: Could not read {} directory. {}", config.Tls ? "FTPS" : "FTP",
                listing.names.error());
  }
  if (!IsListed(*listing.names, config.Filename)) return DownloadFailure(config, "no such file");
  return Retrieve(config, *server, destination, patience);
}

Result<> Remove(const InitConfig& config, const Patience& patience) {
  const Result<Endpoint> server = CheckedEndpoint(config);
  if (!server) return Fail(server);
  FtpTransfer transfer(config, *server, "", patience);
  transfer.Set(CURLOPT_NOBODY, 1L);
  transfer.SetList(CURLOPT_QUOTE, "DELE " + RemotePath(config));
  return transfer.Perform();
}

}  // namespace vexo::net::moravo

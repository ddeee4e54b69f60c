#include "vexocore/downloads/sources.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "net/bramlo/certificates.h"
#include "net/local_file.h"
#include "net/moravo/ftp.h"
#include "net/pelion/sftp.h"
#include "vexocore/downloads/http_address.h"
#include "vexocore/settings/folders.h"

namespace vexo::core {
namespace {

Result<> DoLocal(const std::string& source, const std::string& destination, std::stop_token stop) {
  // Looked at before it is opened: opening a pipe would wait for a writer.
  std::error_code error;
  const bool regular = std::filesystem::is_regular_file(ToPath(source), error);
  if (error) return Fail("could not open source file: open {}: {}", source, error.message());
  if (!regular) return Fail("{} is not a regular file", BaseName(source));
  if (IsSameFile(source, destination)) return {};

  std::ifstream input(ToPath(source), std::ios::binary);
  if (!input) return Fail("could not open source file: open {}: {}", source, platform::LastError());
  net::LocalFile output;
  if (const Result<> opened = output.Open(destination); !opened) {
    return Fail("could not create target file: {}", opened.error());
  }
  std::vector<char> piece(1 << 16);
  while (input.read(piece.data(), std::ssize(piece)) || input.gcount() > 0) {
    if (stop.stop_requested()) return Fail("{}", net::kCancelled);
    const Result<> written = output.Write({piece.data(), static_cast<size_t>(input.gcount())});
    if (!written) return Fail("could not copy file: {}", written.error());
  }
  if (input.bad()) return Fail("could not copy file: read {}: {}", source, platform::LastError());
  return output.Close().map_error(
      [](const std::string& reason) { return "could not close target file: " + reason; });
}

/// Makes the source of each kind. Its functions hold copies of it, which is just four references.
struct Sources {
  Source Http() const {
    const HttpAddress address(job);
    net::tulk::Download download({address.secret_url, address.server, address.login});
    const auto fetch = [*this, download](const std::string& destination) mutable {
      const net::Trust trust =
          HttpTrust(job.Address, settings.CertDir, settings.CertBundleUrl, clock, patience);
      return download.Try(destination, trust, patience);
    };
    return {.file_name = address.file_name, .shown_path = address.server, .fetch = fetch};
  }

  Source Local() const {
    const std::string path = SourcePath();
    return {.file_name = BaseName(job.Filename),
            .shown_path = path,
            .local_path = path,
            .fetch = [*this, path](const auto& to) { return DoLocal(path, to, patience.stop); },
            .remove = [path] { return RemoveFile(path); }};
  }

  Source Ftp() const {
    const auto fetch = [*this](const std::string& destination) {
      return Described(FtpConfig().and_then([&](const net::moravo::InitConfig& config) {
        return net::moravo::Download(config, destination, clock, patience);
      }));
    };
    const auto remove = [*this] {
      return FtpConfig().and_then(
          [&](const auto& config) { return net::moravo::Remove(config, patience); });
    };
    return {.file_name = BaseName(job.Filename),
            .shown_path = SourcePath(),
            .fetch = fetch,
            .retried = false,
            .remove = remove};
  }

  Source Sftp() const {
    const std::string known_hosts =
        settings.KnownHosts.empty() ? JoinToSlash(GetSettingsPath(settings.AppDir), "known_hosts")
                                    : settings.KnownHosts;
    const net::pelion::Account account = {ServerAddress(), job.Username,   job.Password,
                                          job.Certfile,    job.Passphrase, known_hosts};
    const auto fetch = [*this, account](const std::string& destination) {
      return Described(net::pelion::Download(account, SourcePath(), destination, patience));
    };
    return {.file_name = BaseName(job.Filename),
            .shown_path = SourcePath(),
            .fetch = fetch,
            .remove = [*this, account] {
              return net::pelion::Remove(account, SourcePath(), patience);
            }};
  }

  std::string SourcePath() const { return JoinToSlash(job.SrcDir, job.Filename); }

  std::string ServerAddress() const {
    return job.Port.empty() ? job.Address : job.Address + ":" + job.Port;
  }

  Result<> Described(const Result<>& outcome) const {
    if (outcome) return {};
    return Fail("Error in downloading {} job {} ({}): {}", job.Type, job.Name,
                net::GetServer(ServerAddress()), outcome.error());
  }

  Result<net::Trust> Certificates() const {
    return net::bramlo::LoadCertificates(settings.CertDir, settings.CertBundleUrl, clock, patience);
  }

  Result<net::moravo::InitConfig> FtpConfig() const {
    net::moravo::InitConfig config = {.User = job.Username,
                                      .Password = job.Password,
                                      .ServerAddress = ServerAddress(),
                                      .ServerName = job.Servername,
                                      .FtpPath = job.SrcDir,
                                      .Filename = job.Filename,
                                      .ConnectRetry = job.Retries,
                                      .TimeOut = std::chrono::seconds(job.Timeout)};
    if (job.Type == "FTPS") {
      Result<net::Trust> trust = Certificates();
      if (!trust) return Fail(trust);
      config.Tls = std::move(*trust);
    }
    return config;
  }

  const JobData& job;
  const SettingsClass& settings;
  const Clock& clock;
  const net::Patience& patience;
};

}  // namespace

net::Trust HttpTrust(std::string_view address, const std::string& cert_dir,
                     const std::string& bundle_url, const Clock& clock,
                     const net::Patience& patience) {
  if (!net::tulk::IsPlainHttp(address)) {
    Result<net::Trust> trust = net::bramlo::LoadCertificates(cert_dir, bundle_url, clock, patience);
    if (trust) return std::move(*trust);
  }
  return net::bramlo::GetLocalCerts(cert_dir);
}

Result<Source> SourceOf(const JobData& job, const SettingsClass& settings, const Clock& clock,
                        const net::Patience& patience) {
  const Sources sources = {job, settings, clock, patience};
  if (job.Type == "LOCAL") return sources.Local();
  if (job.Address.empty()) {
    return Fail("{} with address: ? -> empty server address in download job", job.Name);
  }
  if (job.Type == "HTTP") return sources.Http();
  if (job.Type == "FTP" || job.Type == "FTPS") return sources.Ftp();
  if (job.Type == "SFTP") return sources.Sftp();
  return Fail("Unknown type \"{}\" in download job {}", job.Type, job.Name);
}

}  // namespace vexo::core

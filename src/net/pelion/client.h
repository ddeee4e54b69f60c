#pragma once

#include <libssh/libssh.h>
#include <libssh/sftp.h>

#include <memory>
#include <optional>
#include <string>

#include "net/pelion/sftp.h"
#include "net/pelion/watchdog.h"

namespace vexo::net::pelion {

/// One SSH connection and the SFTP session on it.
class Client {
 public:
  explicit Client(Patience patience) : patience_(std::move(patience)) {}
  ~Client();

  /// Connects, checks the server's key and logs in. The other calls need it to have succeeded.
  Result<> Dial(const Account& account);

  Result<> Download(const std::string& remote_path, const std::string& host_path);
  Result<> Remove(const std::string& remote_path);

 private:
  Result<> Configure(const Account& account);
  Result<> Connect();
  Result<> CheckHostKey(const std::string& known_hosts);
  Result<> StartSftp();

  /// Success, which counts as progress, or else the reason for the last call's failure.
  Result<> Check(bool succeeded);

  const Patience patience_;
  std::optional<Watchdog> watchdog_;  ///< Outlives the handles: closing them talks to the server.
  std::unique_ptr<ssh_session_struct, decltype(&ssh_free)> ssh_{ssh_new(), ssh_free};
  std::unique_ptr<sftp_session_struct, decltype(&sftp_free)> sftp_{nullptr, sftp_free};
};

}  // namespace vexo::net::pelion

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "libs/funcs/clock.h"
#include "net/connection.h"

/// FTP, and FTPS with explicit TLS.
namespace vexo::net::moravo {

/// One file on an FTP server, and how to get at it.
struct InitConfig {
  std::string User;  ///< Empty: anonymous.
  std::string Password;
  std::string ServerAddress;  ///< "host" or "host:port".
  std::string ServerName;     ///< The name in the server's certificate; empty: the host.
  std::optional<Trust> Tls;   ///< FTPS: nothing is sent or taken without encryption.
  std::string FtpPath;        ///< The remote folder.
  std::string Filename;
  int64_t ConnectRetry = 1;         ///< Attempts, a minute apart, to resolve the host's name.
  std::chrono::seconds TimeOut{0};  ///< For connecting and for each reply; 0 stands for 5 s.
};

/// Fetches the file whole into `destination`.
Result<> Download(const InitConfig& config, const std::string& destination, const Clock& clock,
                  const Patience& patience);

/// Deletes the file on the server.
Result<> Remove(const InitConfig& config, const Patience& patience);

}  // namespace vexo::net::moravo

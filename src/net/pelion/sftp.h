#pragma once

#include <string>

#include "net/connection.h"

/// SFTP. Every call makes a connection of its own, and reads no SSH configuration of the computer.
namespace vexo::net::pelion {

/// An SSH server and our login there.
struct Account {
  std::string address;  ///< "host" or "host:port".
  std::string username;
  std::string password;
  std::string keyfile;  ///< A private key; when given, the password is not used.
  std::string passphrase;

  /// A file in OpenSSH's format. A server whose key is not in it is offered no login.
  std::string known_hosts;
};

/// Fetches a file whole into `destination`.
Result<> Download(const Account& account, const std::string& remote_path,
                  const std::string& destination, const Patience& patience);

Result<> Remove(const Account& account, const std::string& remote_path, const Patience& patience);

}  // namespace vexo::net::pelion

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace vexo::test {

/// A private certificate authority, and a server's certificate that it has signed.
class Certificate {
 public:
  explicit Certificate(std::string_view valid_for = "IP:127.0.0.1");

  /// The authority's certificate: what a client has to trust.
  std::string AuthorityPem() const { return dir_.Read("ca.pem"); }
  std::string AuthorityPath() const { return dir_.Path("ca.pem"); }

  std::string Path() const { return dir_.Path("server.pem"); }
  std::string KeyPath() const { return dir_.Path("server.key"); }

 private:
  TempDir dir_;
};

/// While it lives, the authority is one of this process's system roots.
class SystemRoot {
 public:
  explicit SystemRoot(const Certificate& certificate);
  ~SystemRoot();
  SystemRoot(const SystemRoot&) = delete;
  SystemRoot& operator=(const SystemRoot&) = delete;

 private:
  std::optional<std::string> previous_;
};

enum class Protocol { kHttp, kHttps, kFtp, kFtps, kSftp, kSmtp, kSmtpStartTls, kSmtps };

/// How a server misbehaves.
enum class Fault {
  kNone,
  kCut,     ///< Drops the connection in the middle of a file (SFTP: of more than 20 kB).
  kStall,   ///< Logs "stalled" there, or before it accepts a mail, and never goes on.
  kRefuse,  ///< Refuses to delete a file, or answers a mail's data with 554.
};

/// A real server on a free port of 127.0.0.1, whose one login is "u" with the password "p". An FTP
/// server also lets anyone in as "anonymous", to read.
///
/// Its log holds each HTTP request with its headers, each FTP command, or sshd's own debug log. An
/// SMTP server logs "CONNECT", "AUTH PLAIN u p", and each mail from "MAIL FROM:<...>" to "END".
class Server {
 public:
  /// The protocols with TLS need a certificate.
  explicit Server(Protocol protocol, const Certificate* certificate = nullptr);

  int Port() const { return port_; }

  /// HTTP(S): the address of a path such as "/a.mp3".
  std::string Url(std::string_view path) const;

  /// Offers a file. For SFTP, its path is relative to the login folder.
  void Put(std::string_view path, std::string_view content) const;
  bool Has(std::string_view path) const;

  /// HTTP(S): answers a path with a bare head, such as "302 Found\r\nLocation: /b".
  void Answer(std::string_view path, std::string_view head) const;

  void SetFault(Fault fault) const;

  /// FTP: before each DELE, logs "WATCHED" and the size of this local file, or "missing".
  void Watch(const std::string& local_path) const;

  /// SMTP: when each connection came, in seconds on a steady clock.
  std::vector<double> ConnectTimes() const;

  /// SFTP: the line that enrols this server in a known-hosts file.
  std::string KnownHostsLine() const;

  /// SFTP: makes an RSA key with which "u" can log in, and returns the private key's path.
  std::string NewLoginKey(const std::string& passphrase) const;

  std::string Log() const { return dir_.Read("log"); }

  /// How often the log holds a text.
  int Count(std::string_view text) const;

 private:
  const Protocol protocol_;
  TempDir dir_;
  std::optional<ChildProcess> process_;
  int port_ = 0;
};

}  // namespace vexo::test

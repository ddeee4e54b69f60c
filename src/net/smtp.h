#pragma once

#include <cstdint>
#include <string>

#include "net/connection.h"

namespace vexo::net {

enum class MailSecurity {
  kPlain,     ///< No encryption, and therefore no login.
  kStartTls,  ///< A server that cannot upgrade the connection gets nothing.
  kTls,
};

/// An SMTP server and our login there.
struct MailServer {
  std::string host;
  int64_t port = 25;
  MailSecurity security = MailSecurity::kPlain;
  std::string username;
  std::string password;
};

/// A plain-text mail to one recipient.
struct Mail {
  std::string from;
  std::string from_name;  ///< Shown before the sender's address; may be empty.
  std::string to;
  std::string subject;
  std::string body;
};

/// Succeeds once the server has accepted the whole mail.
Result<> SendMail(const MailServer& server, const Mail& mail, const Patience& patience);

}  // namespace vexo::net

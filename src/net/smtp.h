#pragma once

#include <cstdint>
#include <string>

#include "libs/funcs/clock.h"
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
  std::string subject;  ///< UTF-8, as the body.
  std::string body;
  LocalTime date;  ///< When it was written, with the offset of the station's zone.
};

/// Succeeds once the server has accepted the whole mail. The mail carries its date, a Message-ID
/// of its own on its sender's domain, and MIME headers that declare its UTF-8; a subject that is
/// not plain ASCII goes as encoded words, and such a body as quoted-printable, which mail readers
/// decode and every server carries. Mail servers refuse or file away mail that lacks a date or an
/// identifier.
Result<> SendMail(const MailServer& server, const Mail& mail, const Patience& patience);

}  // namespace vexo::net

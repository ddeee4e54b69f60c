#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "libs/funcs/lists.h"
#include "vexocore/settings/settings.h"

namespace vexo::core {

/// One mail to send, with all that its sending needs of the settings.
struct EmailVars {
  std::string Server;
  std::string From;
  std::string FromName;  ///< Shown before the sender's address; may be empty.
  Stringlist To;         ///< The first two that are not blank get the mail.
  std::string Subject;
  std::string Message;
  std::string Username;
  std::string Password;
  std::string Authentication;  ///< "TLS/SSL", "STARTTLS", or anything else for plain SMTP.
  int64_t Port = 25;
  bool SendEmailOn = false;  ///< The one switch that gates every mail, test mails too.
};

/// Takes a mail on its way: fires "sendmail".
using MailSink = std::function<void(const EmailVars&)>;

/// The silence alert, which is also its test mail.
EmailVars SilenceMail(const SettingsClass& settings);

/// The download alert before any errors are added, which is its test mail.
EmailVars DownloadMail(const SettingsClass& settings);

/// The addresses of a list as typed: trimmed, without the blank ones.
Stringlist Recipients(const Stringlist& typed);

}  // namespace vexo::core

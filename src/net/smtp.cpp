#include "net/smtp.h"

#include "libs/funcs/text.h"
#include "net/transfer.h"

namespace vexo::net {
namespace {

/// libcurl doubles a leading dot only after CR LF, so every line end must be one.
std::string MailText(const Mail& mail) {
  return fmt::format("From: {}{}<{}>\r\nTo: <{}>\r\nSubject: {}\r\n\r\n{}", mail.from_name,
                     mail.from_name.empty() ? "" : " ", mail.from, mail.to,
                     ReplaceLineBreaks(mail.subject, " "), ReplaceLineBreaks(mail.body, "\r\n"));
}

}  // namespace

Result<> SendMail(const MailServer& server, const Mail& mail, const Patience& patience) {
  if (BreaksLine(mail.from + mail.from_name + mail.to)) return Fail("line break in a mail address");
  const Result<Endpoint> endpoint =
      ParseEndpoint(fmt::format("{}:{}", server.host, server.port), 0);
  if (!endpoint) return Fail(endpoint);

  // The path is the name with which we greet the server.
  const std::string scheme = server.security == MailSecurity::kTls ? "smtps" : "smtp";
  Transfer transfer(fmt::format("{}://{}/localhost", scheme, endpoint->Text()), scheme, patience);
  if (server.security != MailSecurity::kPlain) {
    transfer.Set(CURLOPT_USE_SSL, long{CURLUSESSL_ALL});
    transfer.SetTrust({});
    transfer.Set(CURLOPT_LOGIN_OPTIONS, "AUTH=PLAIN");
    transfer.SetLogin(server.username, server.password);
  }
  transfer.Set(CURLOPT_MAIL_FROM, mail.from.c_str());
  transfer.SetList(CURLOPT_MAIL_RCPT, mail.to);
  transfer.SetContent(MailText(mail));
  return transfer.Perform();
}

}  // namespace vexo::net

#include "vexocore/mail/email_vars.h"

#include "libs/funcs/text.h"

namespace vexo::core {
namespace {

constexpr std::string_view kDownloadSender = "Vexo Player";

EmailVars NewMail(const SettingsClass& settings, Stringlist to, std::string subject,
                  std::string message) {
  return {.Server = settings.Mailserver,
          .From = settings.MailFrom,
          .To = std::move(to),
          .Subject = std::move(subject),
          .Message = std::move(message),
          .Username = settings.MailServerUsername,
          .Password = settings.MailServerPassword,
          .Authentication = settings.MailAuthentication,
          .Port = settings.MailServerport,
          .SendEmailOn = settings.SilSendEmailOn};
}

}  // namespace

EmailVars SilenceMail(const SettingsClass& settings) {
  return NewMail(settings, settings.SilRecipients, settings.SilSubject, settings.SilMessage);
}

EmailVars DownloadMail(const SettingsClass& settings) {
  EmailVars mail =
      NewMail(settings, settings.DownloadTo, settings.DownloadSubject, settings.DownloadMessage);
  // The name is no address, and stands in for one only when there is none.
  (mail.From.empty() ? mail.From : mail.FromName) = kDownloadSender;
  return mail;
}

Stringlist Recipients(const Stringlist& typed) {
  Stringlist addresses;
  std::ranges::transform(typed, std::back_inserter(addresses), Trim);
  std::erase(addresses, "");
  return addresses;
}

}  // namespace vexo::core

#include "vexocore/mail/mail_dispatch.h"

#include "libs/funcs/timer.h"
#include "net/smtp.h"
#include "platform/platform.h"

namespace vexo::core {
namespace {

constexpr size_t kMaxRecipients = 2;
constexpr std::chrono::seconds kPauseBetweenRecipients(1);

/// The first thing that the mail lacks, if any.
std::string_view Missing(const EmailVars& mail) {
  if (mail.Server.empty()) return "servername";
  if (mail.Subject.empty()) return "subject";
  if (mail.From.empty()) return "sender";
  if (mail.To.empty()) return "recipient";
  const bool needs_login = mail.Port == 465 || mail.Port == 587;
  if (needs_login && (mail.Username.empty() || mail.Password.empty())) {
    return "username and/or password";
  }
  return "";
}

net::MailSecurity SecurityOf(std::string_view authentication) {
  if (authentication == "TLS/SSL") return net::MailSecurity::kTls;
  if (authentication == "STARTTLS") return net::MailSecurity::kStartTls;
  return net::MailSecurity::kPlain;
}

}  // namespace

MailDispatch::MailDispatch(const Clock& clock, Logs& logs, net::Limits limits)
    : clock_(clock), logs_(logs), limits_(limits), worker_([this](std::stop_token stop) {
        platform::NameThisThread("mail");
        while (const std::optional<EmailVars> mail = Next(stop)) Send(*mail, stop);
      }) {}

void MailDispatch::OnSendMail(EmailVars mail) {
  if (!mail.SendEmailOn) return;
  mail.To = Recipients(mail.To);
  if (const std::string_view missing = Missing(mail); !missing.empty()) {
    logs_.WriteLog("Could not send email:", missing, "not supplied.");
    return;
  }
  mail.To.resize(std::min(mail.To.size(), kMaxRecipients));

  const std::lock_guard lock(mutex_);
  queue_.push_back(std::move(mail));
  queued_.notify_one();
}

// After a stop it still hands out the rest, each of which then fails at once and is logged.
std::optional<EmailVars> MailDispatch::Next(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  if (!queued_.wait(lock, stop, [this] { return !queue_.empty(); })) return std::nullopt;
  EmailVars mail = std::move(queue_.front());
  queue_.pop_front();
  return mail;
}

void MailDispatch::Send(const EmailVars& mail, std::stop_token stop) {
  const net::MailServer server = {mail.Server, mail.Port, SecurityOf(mail.Authentication),
                                  mail.Username, mail.Password};
  const bool subject_as_body = mail.Message.empty() && server.security == net::MailSecurity::kPlain;
  const std::string& body = subject_as_body ? mail.Subject : mail.Message;
  for (size_t i = 0; i < mail.To.size(); ++i) {
    if (i > 0) Delay(kPauseBetweenRecipients, stop);
    const Result<> sent = net::SendMail(
        server, {mail.From, mail.FromName, mail.To[i], mail.Subject, body, clock_.Local()},
        {stop, limits_});
    if (!sent) logs_.WriteLog("No email send:", sent.error());
  }
}

}  // namespace vexo::core

#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "libs/funcs/clock.h"
#include "net/connection.h"
#include "vexocore/mail/email_vars.h"
#include "vexocore/settings/logs.h"

namespace vexo::core {

/// Sends the alert and test mails, in their order, on a thread of its own. Every failure goes to
/// the error log. Destroying it gives up at once on what is still unsent, and logs that too. Each
/// mail is dated by `clock` as it goes out.
class MailDispatch {
 public:
  MailDispatch(const Clock& clock, Logs& logs, net::Limits limits = {});

  /// The handler of "sendmail". For any thread; it never waits for the network.
  void OnSendMail(EmailVars mail);

 private:
  std::optional<EmailVars> Next(std::stop_token stop);
  void Send(const EmailVars& mail, std::stop_token stop);

  const Clock& clock_;
  Logs& logs_;
  const net::Limits limits_;
  std::mutex mutex_;
  std::condition_variable_any queued_;
  std::deque<EmailVars> queue_;
  std::jthread worker_;
};

}  // namespace vexo::core

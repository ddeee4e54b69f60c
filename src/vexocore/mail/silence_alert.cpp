#include "vexocore/mail/silence_alert.h"

namespace vexo::core {

SilenceAlert::SilenceAlert(const Clock& clock, MailSink send_mail)
    : clock_(clock), send_mail_(std::move(send_mail)) {}

void SilenceAlert::Tick(const SettingsClass& settings, int64_t take_over) {
  if (take_over == 0 || take_over == reported_take_over_) return;
  const auto now = clock_.Steady();
  if (last_alert_ && now - *last_alert_ <= std::chrono::hours(1)) return;
  reported_take_over_ = take_over;
  last_alert_ = now;
  send_mail_(SilenceMail(settings));
}

}  // namespace vexo::core

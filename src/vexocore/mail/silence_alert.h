#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "libs/funcs/clock.h"
#include "vexocore/mail/email_vars.h"

namespace vexo::core {

/// Mails the operator when the backup player is on air: once per silence, and at most once an hour.
/// A silence that begins within that hour is reported when the hour is over, if it still lasts.
class SilenceAlert {
 public:
  static constexpr std::chrono::seconds kPeriod{60};

  SilenceAlert(const Clock& clock, MailSink send_mail);

  /// To be called every `kPeriod` while the stream runs. `take_over` numbers the silences that the
  /// player has filled; it is 0 while the programme is on air or silence detection is off.
  void Tick(const SettingsClass& settings, int64_t take_over);

 private:
  const Clock& clock_;
  const MailSink send_mail_;
  int64_t reported_take_over_ = 0;
  std::optional<std::chrono::steady_clock::time_point> last_alert_;
};

}  // namespace vexo::core

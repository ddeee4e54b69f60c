#pragma once

#include <stop_token>

#include "libs/funcs/clock.h"
#include "net/connection.h"
#include "vexocore/downloads/job_data.h"
#include "vexocore/mail/email_vars.h"
#include "vexocore/settings/logs.h"

namespace vexo::core {

/// What a run needs of the rest of the program.
struct JobServices {
  const Clock& clock;
  Logs& logs;
  MailSink send_mail;
  net::Limits limits;
};

/// Runs a job: fetches its file, puts it into the target folder (audio as TTA, without its leading
/// silence) and only then deletes the source, if the job says so. Returns whether the file was
/// placed. All that went wrong makes one entry of the error log and one alert mail.
///
/// It may take many minutes. A stop ends it at once; nothing is then deleted or reported.
bool DoDownload(const JobData& job, const SettingsClass& settings, const JobServices& services,
                std::stop_token stop = {});

}  // namespace vexo::core

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "libs/funcs/clock.h"
#include "net/connection.h"
#include "vexocore/downloads/job_data.h"
#include "vexocore/settings/settings.h"

namespace vexo::core {

/// Where a job's file comes from: all that differs between the kinds of job.
struct Source {
  std::string file_name;   ///< Not yet checked.
  std::string shown_path;  ///< For messages; it holds no secret.
  std::string local_path;  ///< Empty unless the file is on this computer.

  /// One try to bring the whole file to a path. A failure's text is ready for the log.
  std::function<Result<>(const std::string& destination)> fetch;
  bool retried = true;  ///< Whether a failed `fetch` is to be tried again.

  /// Deletes the original. Empty where the protocol cannot.
  std::function<Result<>()> remove;
};

/// What the download of an HTTP job's address trusts: unless the address is plain http, the public
/// bundle kept in the certificates folder `cert_dir` (fetched anew from `bundle_url` when that is
/// due; never with an empty one) and the folder's other files; otherwise, or when the bundle cannot
/// be read, the system's roots and the folder's files. The check of an address before a job is
/// saved trusts the same, so that it refuses no server that the run accepts.
net::Trust HttpTrust(std::string_view address, const std::string& cert_dir,
                     const std::string& bundle_url, const Clock& clock,
                     const net::Patience& patience);

/// Fails for an unknown kind of job. The source refers to the arguments.
Result<Source> SourceOf(const JobData& job, const SettingsClass& settings, const Clock& clock,
                        const net::Patience& patience);

}  // namespace vexo::core

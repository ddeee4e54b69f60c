#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "libs/funcs/clock.h"

namespace vexo::core {

/// A download job, as its file and its editor hold it: it fetches one file, on a weekly plan, into
/// one of the player's folders.
struct JobData {
  std::string Type = "HTTP";  ///< "HTTP" (HTTPS too), "FTP", "FTPS", "SFTP" or "LOCAL".
  std::string Name;
  std::string Address;  ///< HTTP: the file's whole address. Otherwise the server's host.
  std::string Port;     ///< Empty: the protocol's usual one.
  std::string Username;
  std::string Password;
  bool Active = false;
  bool Authorize = false;  ///< HTTP: log in. Not stored; on for a stored job with a user name.
  int64_t Time = 0;        ///< The minute of the hour.

  /// [day][hour], Monday first; "x" marks an hour.
  std::array<std::array<std::string, kHoursPerDay>, kDaysPerWeek> Weekdata;

  int64_t Retries = 2;   ///< Every two give one further try.
  int64_t Timeout = 10;  ///< Minutes before a further try. FTP: seconds to wait for a reply.
  bool Rename = false;
  std::string Servername;  ///< FTPS: the name in the server's certificate.
  std::string Filename;
  std::string SrcDir;
  std::string TrgDir;
  std::string Certfile;  ///< SFTP: a private key to log in with.
  std::string Passphrase;
  std::string RenameTo;  ///< Its extension is ignored.
  bool DeleteAfter = false;
  int64_t LastHour = -1;  ///< The hour of the day of the last good run.

  /// The file in the jobs folder that it came from, which is its identity. Empty for a new job.
  std::string File;

  /// By key, the stored secrets that this installation's key does not open. Their fields are empty,
  /// and as long as they stay so a save writes these back.
  std::map<std::string, std::string> Undeciphered;
};

using Joblist = std::vector<JobData>;

}  // namespace vexo::core

#pragma once

#include <optional>
#include <string>

#include "net/tulk/http.h"
#include "vexocore/downloads/job_data.h"

namespace vexo::core {

/// What an HTTP job's address and credentials come to. An address with both "?u" and "?p" takes the
/// user name and the password in their places; any other gets basic authentication.
struct HttpAddress {
  explicit HttpAddress(const JobData& job);

  std::string secret_url;  ///< For the request alone: it may hold the password.
  std::optional<net::tulk::Login> login;
  std::string server;     ///< For messages.
  std::string file_name;  ///< The last element of the path; not yet checked.
};

}  // namespace vexo::core

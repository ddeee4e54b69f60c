#pragma once

#include <string>

#include "libs/funcs/clock.h"
#include "net/connection.h"

/// The certificates that HTTPS and FTPS downloads trust.
namespace vexo::net::bramlo {

/// The public root certificates and every certificate in the files of `certdir`.
///
/// The public roots are a bundle from `bundle_url` (https; empty: none is fetched), which is kept
/// in the folder and fetched anew when it is more than 7 days old. While the service cannot be
/// reached the old bundle serves, and without one the system's roots do. Fails only when the kept
/// bundle cannot be read or written.
Result<Trust> LoadCertificates(const std::string& certdir, const std::string& bundle_url,
                               const Clock& clock, const Patience& patience);

/// The system's roots and the operator's own certificates in `certdir`.
Trust GetLocalCerts(const std::string& certdir);

}  // namespace vexo::net::bramlo

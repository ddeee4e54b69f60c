#pragma once

#include <chrono>
#include <stop_token>
#include <string>
#include <string_view>

#include "platform/result.h"

// What all the network clients share. Each of their calls blocks its thread, and ends early with a
// failure when a stop is requested.
namespace vexo::net {

/// How long a peer may keep us waiting. A transfer that moves may take as long as it needs.
struct Limits {
  std::chrono::milliseconds connect = std::chrono::seconds(30);
  std::chrono::milliseconds stall = std::chrono::seconds(60);
};

/// The reasons to give up on a peer.
struct Patience {
  std::stop_token stop;
  Limits limits;
};

inline constexpr std::string_view kCancelled = "cancelled";
inline constexpr std::string_view kStalled = "timed out waiting for the server";

/// The certificates that may vouch for a server.
struct Trust {
  bool system_roots = true;  ///< Those of the file that SSL_CERT_FILE names, when it is set.
  std::string pem;           ///< Further ones.
};

/// Where a server listens.
struct Endpoint {
  std::string host;  ///< An IPv6 address has no brackets here.
  int port = 0;

  /// "host:port", as in a URL.
  std::string Text() const;
};

/// Reads "host", "host:port" or "[IPv6]:port". A failure does not quote the text, which may hold a
/// password.
Result<Endpoint> ParseEndpoint(std::string_view address, int default_port);

/// The host and port of an address, for messages: no scheme, login, path or query.
std::string GetServer(std::string_view address);

/// The text with all but letters, digits and "-._~" written as "%XX".
std::string PercentEncode(std::string_view text);

/// Whether the text would start another command or header line where a protocol quotes it.
bool BreaksLine(std::string_view text);

}  // namespace vexo::net

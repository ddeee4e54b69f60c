#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "net/connection.h"

/// HTTP and HTTPS. Every request takes its proxy from the environment and follows up to 10
/// redirects, to no other protocol.
namespace vexo::net::tulk {

/// How a small request is made.
struct GetOptions {
  std::stop_token stop;
  std::chrono::milliseconds time_limit = std::chrono::seconds(5);  ///< For all of it; 0: none.
  Limits limits;
  bool https_only = false;
};

/// The body of a small document. Any status but 200 is a failure.
Result<std::string> Get(const std::string& address, const GetOptions& options = {});

/// Checks that a server answers at an address, with whatever status, and returns the address at
/// which its redirects end. The body is not fetched. It trusts what a download would and follows
/// redirects as a download does: from HTTPS on HTTPS only.
Result<std::string> CheckAddress(const std::string& address, const Trust& trust,
                                 const GetOptions& options = {});

/// Whether the address begins with "http://", in any letter case.
bool IsPlainHttp(std::string_view address);

/// A user name and password for basic authentication. A redirect to another server drops them.
struct Login {
  std::string username;
  std::string password;
};

/// What to download.
struct Request {
  std::string address;  ///< Never quoted in a failure: it may hold a password.
  std::string server;   ///< What a failure calls the server.
  std::optional<Login> login;
};

/// The download of one file, in one try or several. One that begins on HTTPS follows redirects on
/// HTTPS only, so that no file comes without TLS.
class Download {
 public:
  explicit Download(Request request) : request_(std::move(request)) {}

  /// Succeeds once the whole file lies at the destination. A try continues what an earlier one of
  /// this object left there, provided the server confirms that its file has not changed.
  Result<> Try(const std::string& destination, const Trust& trust, const Patience& patience);

 private:
  const Request request_;
  std::string version_;  ///< The server's tag or date of the file that the destination begins.
};

}  // namespace vexo::net::tulk

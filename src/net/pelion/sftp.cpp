#include "net/pelion/sftp.h"

#include "net/pelion/client.h"

namespace vexo::net::pelion {
namespace {

template <typename Action>
Result<> WithClient(const Account& account, const Patience& patience, std::string_view what,
                    Action action) {
  Client client(patience);
  if (const Result<> dialled = client.Dial(account); !dialled) {
    return Fail("SFTP connection failed: {}", dialled.error());
  }
  if (const Result<> done = action(client); !done) {
    return Fail("SFTP {} failed: {}", what, done.error());
  }
  return {};
}

}  // namespace

Result<> Download(const Account& account, const std::string& remote_path,
                  const std::string& destination, const Patience& patience) {
  return WithClient(account, patience, "download",
                    [&](Client& client) { return client.Download(remote_path, destination); });
}

Result<> Remove(const Account& account, const std::string& remote_path, const Patience& patience) {
  return WithClient(account, patience, "remove file",
                    [&](Client& client) { return client.Remove(remote_path); });
}

}  // namespace vexo::net::pelion

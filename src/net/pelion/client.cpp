#include "net/pelion/client.h"

#include <fcntl.h>

#include <vector>

#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/timer.h"
#include "net/local_file.h"

namespace vexo::net::pelion {
namespace {

constexpr int kSshPort = 22;
constexpr size_t kReadBytes = 1 << 16;

using Key = std::unique_ptr<ssh_key_struct, decltype(&ssh_key_free)>;

Result<Key> ReadKey(const std::string& keyfile, const std::string& passphrase) {
  const Result<std::string> text = ReadFile(keyfile);
  if (!text) return Fail("Error reading keyfile (keyfile={}): {}", keyfile, text.error());
  // Even an empty passphrase is passed, or the library would ask for one on the terminal.
  ssh_key key = nullptr;
  if (ssh_pki_import_privkey_base64(text->c_str(), passphrase.c_str(), nullptr, nullptr, &key) !=
      SSH_OK) {
    return Fail("Error parsing key: not a private key, or the passphrase is wrong");
  }
  return Key(key, ssh_key_free);
}

/// The kind and the fingerprint of the server's key, as ssh-keygen shows them.
std::string DescribeHostKey(ssh_session session) {
  ssh_key received = nullptr;
  if (ssh_get_server_publickey(session, &received) != SSH_OK) return "?";
  const Key key(received, ssh_key_free);
  unsigned char* hash = nullptr;
  size_t size = 0;
  if (ssh_get_publickey_hash(key.get(), SSH_PUBLICKEY_HASH_SHA256, &hash, &size) != 0) return "?";
  const std::unique_ptr<char, decltype(&ssh_string_free_char)> fingerprint(
      ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, size), ssh_string_free_char);
  ssh_clean_pubkey_hash(&hash);
  if (!fingerprint) return "?";
  return fmt::format("{} {}", ssh_key_type_to_char(ssh_key_type(key.get())), fingerprint.get());
}

}  // namespace

Client::~Client() {
  sftp_.reset();
  ssh_disconnect(ssh_.get());
}

Result<> Client::Dial(const Account& account) {
  const Result<Key> key = account.keyfile.empty() ? Key(nullptr, ssh_key_free)
                                                  : ReadKey(account.keyfile, account.passphrase);
  if (!key) return Fail(key);
  const auto log_in = [&] {
    const int answer = *key ? ssh_userauth_publickey(ssh_.get(), nullptr, key->get())
                            : ssh_userauth_password(ssh_.get(), nullptr, account.password.c_str());
    return Check(answer == SSH_AUTH_SUCCESS);
  };
  return Configure(account)
      .and_then([&] { return Connect(); })
      .and_then([&] { return CheckHostKey(account.known_hosts); })
      .and_then(log_in)
      .map_error([](const std::string& reason) { return "Dial error: " + reason; });
}

Result<> Client::Download(const std::string& remote_path, const std::string& host_path) {
  if (const Result<> started = StartSftp(); !started) {
    return Fail("remote file system download error: {}", started.error());
  }
  std::unique_ptr<sftp_file_struct, decltype(&sftp_close)> remote(
      sftp_open(sftp_.get(), remote_path.c_str(), O_RDONLY, 0), sftp_close);
  if (const Result<> opened = Check(remote != nullptr); !opened) {
    return Fail("could not open remote file: {}", opened.error());
  }
  LocalFile local;
  if (const Result<> opened = local.Open(host_path); !opened) {
    return Fail("could not open host file: {}", opened.error());
  }
  std::vector<char> piece(kReadBytes);
  while (const auto size = sftp_read(remote.get(), piece.data(), piece.size())) {
    const Result<> copied = Check(size > 0).and_then([&] {
      return local.Write({piece.data(), static_cast<size_t>(size)});
    });
    if (!copied) return Fail("could not write to hostfile file: {}", copied.error());
  }
  return Check(sftp_close(remote.release()) == SSH_OK).and_then([&] { return local.Close(); });
}

Result<> Client::Remove(const std::string& remote_path) {
  return StartSftp().and_then(
      [&] { return Check(sftp_unlink(sftp_.get(), remote_path.c_str()) == SSH_OK); });
}

Result<> Client::Configure(const Account& account) {
  const Result<Endpoint> server = ParseEndpoint(account.address, kSshPort);
  if (!server) return Fail(server);
  if (account.username.empty()) return Fail("no user name");
  const bool read_configuration = false;
  const std::string folder = DirName(account.known_hosts);
  const std::pair<ssh_options_e, const void*> options[] = {
      {SSH_OPTIONS_PROCESS_CONFIG, &read_configuration},
      {SSH_OPTIONS_SSH_DIR, folder.c_str()},
      {SSH_OPTIONS_KNOWNHOSTS, account.known_hosts.c_str()},
      {SSH_OPTIONS_GLOBAL_KNOWNHOSTS, account.known_hosts.c_str()},
      {SSH_OPTIONS_HOST, server->host.c_str()},
      {SSH_OPTIONS_PORT, &server->port},
      {SSH_OPTIONS_USER, account.username.c_str()}};
  return Check(std::ranges::all_of(options, [&](const auto& option) {
    return ssh_options_set(ssh_.get(), option.first, option.second) == SSH_OK;
  }));
}

// Polled, since the watchdog can start only once there is a connection to break.
Result<> Client::Connect() {
  const auto deadline = std::chrono::steady_clock::now() + patience_.limits.connect;
  ssh_set_blocking(ssh_.get(), 0);
  int state;
  while ((state = ssh_connect(ssh_.get())) == SSH_AGAIN) {
    if (!Delay(std::chrono::milliseconds(5), patience_.stop)) return Fail("{}", kCancelled);
    if (std::chrono::steady_clock::now() > deadline) return Fail("{}", kStalled);
  }
  if (state != SSH_OK) return Check(false);
  ssh_set_blocking(ssh_.get(), 1);
  watchdog_.emplace(ssh_get_fd(ssh_.get()), patience_);
  return {};
}

Result<> Client::CheckHostKey(const std::string& known_hosts) {
  const ssh_known_hosts_e state = ssh_session_is_known_server(ssh_.get());
  if (state == SSH_KNOWN_HOSTS_OK) return {};
  const bool changed = state == SSH_KNOWN_HOSTS_CHANGED || state == SSH_KNOWN_HOSTS_OTHER;
  return Fail("the host key {} {} {}", DescribeHostKey(ssh_.get()),
              changed ? "differs from the one in" : "is not in", known_hosts);
}

Result<> Client::StartSftp() {
  sftp_.reset(sftp_new(ssh_.get()));
  return Check(sftp_ && sftp_init(sftp_.get()) == SSH_OK);
}

Result<> Client::Check(bool succeeded) {
  if (succeeded) {
    if (watchdog_) watchdog_->NoteProgress();
    return {};
  }
  if (watchdog_ && !watchdog_->Verdict().empty()) return Fail("{}", watchdog_->Verdict());
  return Fail("{}", ssh_get_error(ssh_.get()));
}

}  // namespace vexo::net::pelion

#include "support/servers/servers.h"

#include <charconv>
#include <cstdlib>

#include "libs/funcs/files.h"
#include "libs/funcs/numbers.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"
#include "support/wait.h"

namespace vexo::test {
namespace {

constexpr const char* kRootsVariable = "SSL_CERT_FILE";

void Run(const std::vector<std::string>& command, const TempDir& folder) {
  const Finished run = RunProgram(command, {.folder = folder.Path()});
  if (run.status != 0) Panic(command.front() + " failed: " + run.output);
}

}  // namespace

Certificate::Certificate(std::string_view valid_for) {
  const std::string request =
      "openssl req -x509 -config /dev/null -newkey ec -pkeyopt ec_paramgen_curve:P-256 -noenc ";
  Run(Split(request + "-subj /CN=" + BaseName(dir_.Path()) +
                " -addext basicConstraints=critical,CA:TRUE -keyout ca.key -out ca.pem",
            " "),
      dir_);
  Run(Split(request + "-subj /CN=server -addext subjectAltName=" + std::string(valid_for) +
                " -CA ca.pem -CAkey ca.key -keyout server.key -out server.pem",
            " "),
      dir_);
}

SystemRoot::SystemRoot(const Certificate& certificate) {
  if (const char* previous = std::getenv(kRootsVariable)) previous_ = previous;
  setenv(kRootsVariable, certificate.AuthorityPath().c_str(), 1);
}

SystemRoot::~SystemRoot() {
  previous_ ? setenv(kRootsVariable, previous_->c_str(), 1) : unsetenv(kRootsVariable);
}

Server::Server(Protocol protocol, const Certificate* certificate) : protocol_(protocol) {
  constexpr const char* kKinds[] = {"http", "https", "ftp",           "ftps",
                                    "sftp", "smtp",  "smtp-starttls", "smtps"};
  std::vector<std::string> command = {"/usr/bin/python3", VEXO_SERVERS_SCRIPT,
                                      kKinds[static_cast<int>(protocol)], dir_.Path()};
  if (certificate) command.insert(command.end(), {certificate->Path(), certificate->KeyPath()});
  MakeDir(dir_.Path("files"));
  process_.emplace(command, ProcessOptions{.output = dir_.Path("output")});
  const auto listening = [&] { return dir_.Read("port").ends_with('\n'); };
  if (!WaitUntil([&] { return listening() || !process_->IsRunning(); }) || !listening()) {
    Panic("the server did not start: " + dir_.Read("output"));
  }
  port_ = static_cast<int>(StrToInt(dir_.Read("port")));
}

std::string Server::Url(std::string_view path) const {
  return fmt::format("http{}://127.0.0.1:{}{}", protocol_ == Protocol::kHttps ? "s" : "", port_,
                     path);
}

void Server::Put(std::string_view path, std::string_view content) const {
  dir_.Write(JoinToSlash("files", path), content);
}

bool Server::Has(std::string_view path) const {
  return Exist(dir_.Path(JoinToSlash("files", path)));
}

void Server::Answer(std::string_view path, std::string_view head) const {
  Put(std::string(path) + ".head", head);
}

void Server::SetFault(Fault fault) const {
  constexpr std::string_view kNames[] = {"", "cut", "stall", "refuse"};
  dir_.Write("fault", kNames[static_cast<int>(fault)]);
}

void Server::Watch(const std::string& local_path) const { dir_.Write("watched", local_path); }

std::vector<double> Server::ConnectTimes() const {
  std::vector<double> times;
  for (const std::string& line : SplitLines(dir_.Read("connected"))) {
    double seconds = 0;
    if (std::from_chars(line.data(), line.data() + line.size(), seconds).ec == std::errc()) {
      times.push_back(seconds);
    }
  }
  return times;
}

std::string Server::KnownHostsLine() const {
  return fmt::format("[127.0.0.1]:{} {}", port_, dir_.Read("host_key.pub"));
}

std::string Server::NewLoginKey(const std::string& passphrase) const {
  Run({"ssh-keygen", "-q", "-t", "rsa", "-b", "2048", "-a", "1", "-N", passphrase, "-f",
       "login_key"},
      dir_);
  dir_.Write("authorized_keys", dir_.Read("login_key.pub"));
  return dir_.Path("login_key");
}

int Server::Count(std::string_view text) const {
  return static_cast<int>(Split(Log(), text).size()) - 1;
}

}  // namespace vexo::test

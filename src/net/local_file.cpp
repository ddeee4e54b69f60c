#include "net/local_file.h"

#include "libs/funcs/paths.h"
#include "platform/platform.h"

namespace vexo::net {

Result<> LocalFile::Open(const std::string& path, Mode mode) {
  path_ = path;
  const auto start = mode == Mode::kContinue ? std::ios::app : std::ios::trunc;
  file_.open(ToPath(path), std::ios::binary | start);
  return Outcome("open");
}

Result<> LocalFile::Write(std::string_view bytes) {
  file_.write(bytes.data(), std::ssize(bytes));
  return Outcome("write");
}

Result<> LocalFile::Close() {
  file_.close();
  return Outcome("close");
}

Result<> LocalFile::Outcome(std::string_view action) const {
  if (!file_) return Fail("{} {}: {}", action, path_, platform::LastError());
  return {};
}

}  // namespace vexo::net

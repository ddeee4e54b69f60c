#include "libs/funcs/input_file.h"

#include <algorithm>
#include <filesystem>

#include "libs/funcs/paths.h"
#include "platform/platform.h"

namespace vexo {
namespace {

constexpr int64_t kWindowBytes = 32 * 1024;

}  // namespace

InputFile::InputFile(std::string path) : path_(std::move(path)) {
  // Asked first because it fails for a pipe or a device, which opening might wait on for ever.
  std::error_code error;
  const auto size = std::filesystem::file_size(ToPath(path_), error);
  if (!error) stream_.open(ToPath(path_), std::ios::binary);
  if (stream_.is_open()) {
    size_ = static_cast<int64_t>(size);
  } else {
    state_ = Fail("open {}: {}", path_, error ? error.message() : platform::LastError());
  }
}

std::string_view InputFile::Read(int64_t offset, int64_t count) {
  if (!state_ || offset < 0 || offset >= size_ || count <= 0) return {};
  count = std::min(count, size_ - offset);
  if (offset < window_offset_ || offset + count > window_offset_ + std::ssize(window_)) {
    window_offset_ = offset;
    window_.resize(std::min(std::max(count, kWindowBytes), size_ - offset));
    if (!stream_.seekg(offset).read(window_.data(), std::ssize(window_))) {
      state_ = Fail("read {}: {}", path_, stream_.eof() ? "it has shrunk" : platform::LastError());
      return {};
    }
  }
  return std::string_view(window_).substr(offset - window_offset_, count);
}

}  // namespace vexo

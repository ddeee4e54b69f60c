#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace vexo {

/// Reads a regular file of any size at any offset. No read goes past the file's end, so a length
/// taken from a damaged header can claim no more memory than the file has bytes.
class InputFile {
 public:
  explicit InputFile(std::string path);

  /// The first failure of the system, be it at opening or at a read. The end of the file is none.
  const Result<>& State() const { return state_; }

  int64_t Size() const { return size_; }

  /// `count` bytes: fewer at the end of the file, none after a failure. Valid until the next call.
  std::string_view Read(int64_t offset, int64_t count);

 private:
  const std::string path_;
  std::ifstream stream_;
  int64_t size_ = 0;
  Result<> state_;

  std::string window_;
  int64_t window_offset_ = 0;
};

}  // namespace vexo

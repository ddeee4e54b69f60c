#pragma once

#include <string>
#include <string_view>

namespace vexo::test {

/// A file that holds up whoever opens it to read, until it is let go: a named pipe, whose opening
/// for reading waits for a writer.
class HeldFile {
 public:
  explicit HeldFile(std::string path);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  /// Whether the thread of that name in `process` waits in opening a named pipe.
  static bool Holds(int process, std::string_view thread);

  /// Lets the opening that waits go on, to find the file empty, and takes the file away. One that
  /// found the pipe just before does not wait either: the writer stays until the end.
  void Release();

 private:
  const std::string path_;
  int writer_ = -1;
};

}  // namespace vexo::test

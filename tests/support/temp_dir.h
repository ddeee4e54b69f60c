#pragma once

#include <string>
#include <string_view>

namespace vexo::test {

/// A fresh folder that is removed, with all in it, at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string Path(std::string_view relative) const;

  /// Writes a file, with any folders that lead to it, and returns its path.
  std::string Write(std::string_view relative, std::string_view content) const;

  /// A file's content; empty when it cannot be read.
  std::string Read(std::string_view relative) const;

 private:
  std::string path_;
};

}  // namespace vexo::test

#include "support/temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"

namespace vexo::test {

TempDir::TempDir() : path_(JoinToSlash(platform::GetTempPath(), "vexo-test-XXXXXX")) {
  if (!mkdtemp(path_.data())) Panic("cannot make " + path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Path(std::string_view relative) const { return JoinToSlash(path_, relative); }

std::string TempDir::Write(std::string_view relative, std::string_view content) const {
  const std::string path = Path(relative);
  std::filesystem::create_directories(DirName(path));
  if (!(std::ofstream(path, std::ios::binary) << content)) Panic("cannot write " + path);
  return path;
}

std::string TempDir::Read(std::string_view relative) const {
  return ReadFile(Path(relative)).value_or("");
}

}  // namespace vexo::test

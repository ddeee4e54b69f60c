#include "support/held_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "libs/funcs/files.h"
#include "libs/funcs/text.h"

namespace vexo::test {

HeldFile::HeldFile(std::string path) : path_(std::move(path)) {
  EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0) << path_;
}

HeldFile::~HeldFile() {
  if (writer_ >= 0) close(writer_);
}

bool HeldFile::Holds(int process, std::string_view thread) {
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator(fmt::format("/proc/{}/task", process), error)) {
    const auto read = [&](const char* name) {
      return ReadFile((task.path() / name).string()).value_or("");
    };
    if (Trim(read("comm")) == thread && read("wchan") == "wait_for_partner") return true;
  }
  return false;
}

void HeldFile::Release() {
  writer_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(writer_, 0) << "nobody waits in opening " << path_;
  std::filesystem::remove(path_);
}

}  // namespace vexo::test

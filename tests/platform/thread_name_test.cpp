#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace vexo::platform {
namespace {

/// The name that the system's tools show for the calling thread.
std::string ShownName() {
  std::ifstream comm("/proc/thread-self/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

TEST(ThreadName, ShowsInTheSystemsToolsAndALongOneIsCut) {
  const struct {
    const char* given;
    const char* shown;
  } cases[] = {
      {"audio", "audio"},
      {"address check", "address check"},
      {"a name of twenty bytes", "a name of twent"},
  };
  for (const auto& [given, shown] : cases) {
    std::string seen;
    std::jthread([&seen, name = given] {
      NameThisThread(name);
      seen = ShownName();
    }).join();
    EXPECT_EQ(seen, shown) << given;
  }
}

}  // namespace
}  // namespace vexo::platform

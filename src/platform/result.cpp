#include "platform/result.h"

#include <cstdio>
#include <cstdlib>

namespace vexo {

void Panic(std::string_view message) {
  fmt::print(stderr, "panic: {}\n", message);
  std::abort();
}

}  // namespace vexo

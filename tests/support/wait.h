#pragma once

#include <chrono>
#include <thread>

namespace vexo::test {

/// Polls until the condition holds. The limit only ends a test that has failed; it is far beyond
/// what a loaded machine under a sanitizer needs.
template <typename Condition>
[[nodiscard]] bool WaitUntil(Condition holds,
                             std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace vexo::test

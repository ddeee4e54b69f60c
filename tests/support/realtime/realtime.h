#pragma once

#include <functional>

namespace vexo::test {

/// Runs `work` and counts what the audio thread must never do: each allocation, each release and
/// each lock taken on this thread meanwhile.
int CountRealtimeViolations(const std::function<void()>& work);

}  // namespace vexo::test

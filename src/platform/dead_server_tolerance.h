#pragma once

#include <chrono>

namespace vexo::platform {

/// While it lives, PortAudio calls on this thread survive a JACK server that has died.
///
/// Left alone, PortAudio waits ten minutes for the dead server to confirm the end of a stream, and
/// then aborts the process when it cannot give back the stream's ports or take its leave. It has no
/// way to be told otherwise, so we stand in front of the system functions concerned: waits end
/// after `patience`, and giving back and leaving always succeed.
class DeadServerTolerance {
 public:
  explicit DeadServerTolerance(std::chrono::seconds patience = std::chrono::seconds(2));
  ~DeadServerTolerance();
  DeadServerTolerance(const DeadServerTolerance&) = delete;
  DeadServerTolerance& operator=(const DeadServerTolerance&) = delete;

 private:
  std::chrono::seconds previous_;
};

}  // namespace vexo::platform

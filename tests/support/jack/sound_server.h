#pragma once

#include <memory>
#include <optional>

#include "support/child_process.h"

namespace vexo::test {

/// A JACK server without hardware, which this process and its children then use. PortAudio lists
/// it as the device "system" of the host API "JACK"; its input is silence.
class SoundServer {
 public:
  explicit SoundServer(int rate = 48000, int frames = 1024);
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  /// Ends the server without warning, like a card that is unplugged.
  void Kill();
  void Start();

  /// Stops the server in its tracks, like a driver that hangs, until the result is dropped.
  [[nodiscard]] std::shared_ptr<void> Freeze();

 private:
  const int rate_;
  const int frames_;
  int lock_ = -1;
  std::optional<ChildProcess> server_;
};

}  // namespace vexo::test

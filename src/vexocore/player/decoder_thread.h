#pragma once

#include <thread>

#include "vexocore/player/player.h"

namespace vexo::core {

/// Keeps every channel's file decoded ahead of the audio thread, for as long as it lives. The list
/// must outlive it and stay as it is.
class DecoderThread {
 public:
  explicit DecoderThread(const MPlayerlist& players);

 private:
  std::jthread thread_;
};

}  // namespace vexo::core

#pragma once

#include "libs/funcs/timer.h"
#include "vexocore/player/player.h"

namespace vexo::core {

/// Keeps every channel's file decoded ahead of the audio thread, for as long as it lives. The list
/// must outlive it and stay as it is.
class DecoderThread {
 public:
  // It polls, because waking it would take a system call on the audio thread.
  explicit DecoderThread(const MPlayerlist& players)
      : timer_(std::chrono::milliseconds(20), [&players](std::stop_token) {
          for (const auto& player : players) player->DecodeAhead();
        }) {}

 private:
  RepeatingTimer timer_;
};

}  // namespace vexo::core

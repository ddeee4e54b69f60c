#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace vexo::core {

/// What a channel needs to know of a playlist entry.
struct Cue {
  std::string Track;            ///< The file's path.
  int64_t Time = 0;             ///< Tenths of a second from the file's start to the fade-out.
  double OutputCorrection = 0;  ///< dB.
  double IntroLevel = 0;        ///< dB.
  bool PreFade = false;         ///< Duck before the fade point.
  bool SlowFade = false;        ///< Jingles fade by 2.5 dB a second, all else by 10.
};

/// What other threads may change while a cue plays.
struct ChannelControls {
  std::atomic<double> volume = 1;
  std::atomic<double> intro_gain_db = 0;
  std::atomic<double> gain_fall_db = -15;
  std::atomic<bool> start_prefade = false;
  std::atomic<bool> start_fade = false;
};

}  // namespace vexo::core

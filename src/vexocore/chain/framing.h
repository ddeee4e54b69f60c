#pragma once

#include <chrono>
#include <cstdint>
#include <span>

#include "vexocore/dsp/stereo.h"

// The chain works a block at a time, and counts its times in blocks.
namespace vexo::core {

using Block = std::span<Stereo>;
using ConstBlock = std::span<const Stereo>;

/// When a sample leaves the sound card, by the station's clock.
using Moment = std::chrono::system_clock::time_point;

inline void Amplify(Block block, double gain) noexcept {
  for (Stereo& frame : block) frame *= gain;
}

inline void FoldToMono(Block block) noexcept {
  for (Stereo& frame : block) frame = Stereo(frame.Sum() / 2);
}

/// What follows from the sample rate.
struct Framing {
  double srate;
  int frames;        ///< Of one block.
  double vu_attack;  ///< Smooths the output meters.
};

inline constexpr Framing kFramings[] = {
    {44100, 64, 0.18}, {48000, 64, 0.1941}, {96000, 128, 0.311}, {192000, 256, 0.3949}};

// A block lasts 4/3 ms. At 44.1 kHz it lasts a little longer, and so do these times.
inline constexpr double kBlocksPerMs = 0.75;
inline constexpr int kTime10MS = 8;
inline constexpr int kTime100MS = 75;
inline constexpr int kTime200MS = 150;
inline constexpr int kTime250MS = 188;
inline constexpr int kTime500MS = 375;
inline constexpr int kTime1SEC = 750;

/// The look-ahead clamps scan once in this many blocks, and delay by twice as many.
inline constexpr int kClampPassBlocks = 20;

/// Fires on every `period`th tick.
class Divider {
 public:
  explicit Divider(int64_t period) noexcept : period_(period) {}

  bool Tick() noexcept {
    if (++ticks_ < period_) return false;
    Restart();
    return true;
  }

  void Restart() noexcept { ticks_ = 0; }

 private:
  int64_t period_;
  int64_t ticks_ = 0;
};

}  // namespace vexo::core

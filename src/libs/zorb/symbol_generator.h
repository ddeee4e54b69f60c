#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "libs/zorb/groups.h"

namespace vexo::zorb {

/// The taps of a root-raised-cosine filter, with unit energy. An even `firsize` loses one.
std::vector<double> RootRaisedCosine(double symbol_rate, int firsize, double alpha, double srate);

/// Turns queued bits into the RDS baseband signal at 192 kHz: differential coding, two opposite
/// impulses to a bit, each placed between two samples and shaped. Peaks near ±0.81.
class RDSDifferentialBiPhaseSymbolGenerator {
 public:
  static constexpr double kSampleRate = 192000;
  static constexpr double kBitRate = 1187.5;
  static constexpr int kBufferBits = 2400;

  RDSDifferentialBiPhaseSymbolGenerator();

  /// Queues a group, unless there is no room for all of it.
  bool Havemorebits(const RDSGroup& bits) noexcept;

  int QueuedBits() const noexcept { return queued_; }

  /// How many queued bits have gone out, which numbers every queued bit for good.
  int64_t SentBits() const noexcept { return sent_; }

  /// Puts `bits` in place of the queued group whose first bit is `ahead` bits after the next one to
  /// go out. False, and nothing changed, when no whole group is queued there.
  bool Replace(int ahead, const RDSGroup& bits) noexcept;

  /// How many samples from the next one on the first queued bit begins in the output, after the
  /// delay of the filter.
  double SamplesUntilQueued() const noexcept;

  /// With nothing queued it sends random bits, so that the subcarrier never stops.
  double NextSample() noexcept;

 private:
  struct Impulse {
    int tap = 0;  // Negative while it has yet to start.
    double weight = 0;
  };

  bool NextBit() noexcept;
  void StartSymbol(double share_of_this_sample) noexcept;

  std::vector<double> taps_;
  std::array<Impulse, 12> impulses_;  // Two for each of the six symbols that the taps span.
  size_t next_impulse_ = 0;
  double symbol_phase_ = 0;
  bool in_first_half_ = false;
  bool coded_bit_ = false;

  std::array<uint8_t, kBufferBits> buffer_{};
  int tail_ = 0;
  int queued_ = 0;
  int64_t sent_ = 0;
  std::minstd_rand filler_;
};

}  // namespace vexo::zorb

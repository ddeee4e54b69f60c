#pragma once

#include <span>

namespace vexo::core {

/// Raises a file with a quiet intro by half of what the intro lacks, until its peaks would pass
/// 0.98. From then on the gain only ever falls, by as much as keeps them there. No delay.
class IntroGain {
 public:
  IntroGain(double intro_level_db, int stream_rate);

  /// Works in place on a block of interleaved stereo.
  void Process(std::span<double> block, double max_gain_db) noexcept;

 private:
  const double wanted_db_;
  const size_t parts_;  // The gain is set this often in a block.
  double limiter_ = 1;
};

}  // namespace vexo::core

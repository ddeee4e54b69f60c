#pragma once

#include <jack/jack.h>

#include <array>
#include <atomic>
#include <vector>

namespace vexo::test {

/// The other end of the cables, on the running `SoundServer`: the device "studio" feeds a 1 kHz
/// tone, and records the left channel of what it is sent.
class Studio {
 public:
  Studio();
  ~Studio();
  Studio(const Studio&) = delete;
  Studio& operator=(const Studio&) = delete;

  /// The tone's peak; 0, as at first, is silence.
  void SetLevel(double level) { level_ = level; }

  /// Waits for that many frames and returns them.
  std::vector<float> Record(size_t frames);

  /// The frames that have passed since it joined the server.
  int64_t Frames() const { return frames_passed_; }

 private:
  void Process(jack_nframes_t frames);

  jack_client_t* client_;
  std::array<jack_port_t*, 2> feeds_;
  std::array<jack_port_t*, 2> returns_;
  double turns_per_frame_;
  int64_t frame_ = 0;
  std::atomic<double> level_ = 0;
  std::vector<float> take_;
  std::atomic<int64_t> frames_passed_ = 0;
  std::atomic<size_t> frames_wanted_ = 0;  // The audio thread owns the take while this is not 0.
};

}  // namespace vexo::test

// The soak's instruments, one program with three commands:
//
//   soak_probe studio SECONDS_ON SECONDS_OFF [RECORDING]
//       Joins the running JACK server as the device "studio". It feeds a programme that plays for
//       SECONDS_ON and then falls silent for SECONDS_OFF, over and over, and takes back what the
//       program sends: the left channel goes into RECORDING as raw 32-bit floats. Every second
//       it prints one line: seconds, frames taken, samples not finite, the last second's peak,
//       whether the return is connected, whether the programme plays. Ends on SIGTERM or SIGINT.
//
//   soak_probe rds RECORDING
//       Decodes the RDS of a recorded multiplex at 192 kHz and counts the groups lost between the
//       first and the last one received. Exit status 1 when one is lost.
//
//   soak_probe seal FOLDER TEXT
//       Enciphers TEXT for a job file of the station in FOLDER, drawing its keys if it has none.

#include <jack/jack.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <numbers>
#include <thread>

#include "libs/funcs/clock.h"
#include "platform/result.h"
#include "support/rds/rds_receiver.h"
#include "vexocore/settings/keys.h"
#include "vexocore/settings/logs.h"

namespace vexo::test {
namespace {

std::atomic<bool> stopping = false;

/// The JACK client. Its process callback only counts and copies; a writer thread empties the
/// ring into the recording.
class Studio {
 public:
  Studio(double seconds_on, double seconds_off, FILE* recording)
      : client_(jack_client_open("studio", JackNoStartServer, nullptr)), recording_(recording) {
    if (!client_) Panic("cannot join the sound server");
    rate_ = jack_get_sample_rate(client_);
    frames_on_ = static_cast<int64_t>(seconds_on * rate_);
    cycle_ = frames_on_ + static_cast<int64_t>(seconds_off * rate_);
    for (int channel : {0, 1}) {
      feeds_[channel] = jack_port_register(client_, fmt::format("feed_{}", channel).c_str(),
                                           JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
      returns_[channel] = jack_port_register(client_, fmt::format("return_{}", channel).c_str(),
                                             JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    }
    jack_set_process_callback(
        client_,
        [](jack_nframes_t frames, void* self) {
          static_cast<Studio*>(self)->Process(frames);
          return 0;
        },
        this);
    jack_activate(client_);
  }

  ~Studio() { jack_client_close(client_); }

  /// Reports once a second and writes the recording, until told to stop.
  void Run() {
    for (int second = 1; !stopping; ++second) {
      for (int tick = 0; tick < 20 && !stopping; ++tick) {
        Drain();
        usleep(50'000);
      }
      const int64_t frames = frames_;
      const float peak = peak_.exchange(0);
      std::printf("%d %lld %lld %.5f %d %d\n", second, static_cast<long long>(frames),
                  static_cast<long long>(non_finite_.load()), peak,
                  jack_port_connected(returns_[0]) > 0, Playing(frames));
      std::fflush(stdout);
    }
    Drain();
  }

 private:
  static constexpr size_t kRingFrames = 1 << 22;  // 21 s at 192 kHz.

  bool Playing(int64_t frame) const { return cycle_ > 0 && frame % cycle_ < frames_on_; }

  void Process(jack_nframes_t frames) {
    const auto samples = [&](jack_port_t* port) {
      return static_cast<float*>(jack_port_get_buffer(port, frames));
    };
    float* left = samples(feeds_[0]);
    float* right = samples(feeds_[1]);
    const float* back = samples(returns_[0]);
    int64_t frame = frames_.load(std::memory_order_relaxed);
    const size_t written = written_.load(std::memory_order_relaxed);
    float peak = 0;
    int64_t non_finite = 0;
    for (jack_nframes_t k = 0; k < frames; ++k, ++frame) {
      // Three partials under a slow swell, so that the leveler and the bands have work to do.
      const double t = static_cast<double>(frame) / rate_;
      const double swell = 0.6 + 0.4 * std::sin(2 * std::numbers::pi * 0.3 * t);
      const double tone = 0.2 * std::sin(2 * std::numbers::pi * 220 * t) +
                          0.1 * std::sin(2 * std::numbers::pi * 1250 * t) +
                          0.05 * std::sin(2 * std::numbers::pi * 5100 * t);
      const float value = Playing(frame) ? static_cast<float>(swell * tone) : 0.0f;
      left[k] = value;
      right[k] = value;
      if (!std::isfinite(back[k])) {
        ++non_finite;
      } else {
        peak = std::max(peak, std::abs(back[k]));
      }
      ring_[(written + k) % kRingFrames] = back[k];
    }
    written_.store(written + frames, std::memory_order_release);
    frames_.store(frame, std::memory_order_relaxed);
    non_finite_ += non_finite;
    float seen = peak_.load(std::memory_order_relaxed);
    while (peak > seen && !peak_.compare_exchange_weak(seen, peak)) {
    }
  }

  void Drain() {
    const size_t written = written_.load(std::memory_order_acquire);
    if (written - drained_ > kRingFrames) Panic("the recording fell behind");
    while (drained_ < written) {
      const size_t start = drained_ % kRingFrames;
      const size_t count = std::min(written - drained_, kRingFrames - start);
      if (recording_ && std::fwrite(&ring_[start], sizeof(float), count, recording_) != count) {
        Panic("cannot write the recording");
      }
      drained_ += count;
    }
  }

  jack_client_t* client_;
  FILE* recording_;
  double rate_ = 0;
  int64_t frames_on_ = 0, cycle_ = 0;
  std::array<jack_port_t*, 2> feeds_{}, returns_{};
  std::vector<float> ring_ = std::vector<float>(kRingFrames);
  std::atomic<size_t> written_ = 0;
  size_t drained_ = 0;
  std::atomic<int64_t> frames_ = 0, non_finite_ = 0;
  std::atomic<float> peak_ = 0;
};

int RunStudio(double seconds_on, double seconds_off, const char* recording_path) {
  FILE* recording = nullptr;
  if (recording_path && !(recording = std::fopen(recording_path, "wb"))) {
    Panic(fmt::format("cannot create {}", recording_path));
  }
  std::signal(SIGTERM, [](int) { stopping = true; });
  std::signal(SIGINT, [](int) { stopping = true; });
  {
    Studio studio(seconds_on, seconds_off, recording);
    studio.Run();
  }
  if (recording) std::fclose(recording);
  return 0;
}

/// Decodes the recording in overlapping pieces, so that memory stays small, and joins the groups
/// by the time at which each ended.
int CheckRds(const char* recording_path) {
  constexpr double kRate = 192000;
  constexpr double kGroupSeconds = 104 / (57000.0 / 48);
  constexpr size_t kPiece = 20 * 192000, kOverlap = 2 * 192000;
  FILE* recording = std::fopen(recording_path, "rb");
  if (!recording) Panic(fmt::format("cannot open {}", recording_path));

  std::vector<float> piece(kPiece);
  std::vector<double> multiplex;
  std::vector<double> ends;  // When each group ended, in seconds from the start.
  int64_t block_errors = 0;
  size_t filled = 0;
  double piece_start = 0;
  for (bool more = true; more;) {
    filled += std::fread(piece.data() + filled, sizeof(float), kPiece - filled, recording);
    more = filled == kPiece;
    multiplex.assign(piece.begin(), piece.begin() + static_cast<ptrdiff_t>(filled));
    const RdsReception radio = ReceiveRds(multiplex);
    for (const ReceivedGroup& group : radio.groups) {
      const double end = piece_start + group.seconds;
      if (ends.empty() || end > ends.back() + kGroupSeconds / 2) ends.push_back(end);
    }
    // Errors in the overlap would be counted twice, and a piece's last group may be cut; only
    // the groups missing from the joined timeline decide.
    block_errors += radio.block_errors;
    if (!more) break;
    std::copy(piece.end() - kOverlap, piece.end(), piece.begin());
    filled = kOverlap;
    piece_start += static_cast<double>(kPiece - kOverlap) / kRate;
  }
  std::fclose(recording);

  int64_t lost = 0;
  double longest_gap = 0;
  for (size_t i = 1; i < ends.size(); ++i) {
    const double gap = ends[i] - ends[i - 1];
    longest_gap = std::max(longest_gap, gap);
    lost += std::max<int64_t>(0, std::lround(gap / kGroupSeconds) - 1);
  }
  const double span = ends.empty() ? 0 : ends.back() - ends.front();
  std::printf("rds: %zu groups in %.1f s, %lld lost, longest gap %.3f s, %lld block errors\n",
              ends.size(), span, static_cast<long long>(lost), longest_gap,
              static_cast<long long>(block_errors));
  return ends.size() > 1 && lost == 0 ? 0 : 1;
}

int Seal(const char* folder, const char* text) {
  const SystemClock clock;
  core::Logs logs(folder, clock);
  core::Keys keys(folder, logs);
  const Result<std::string> sealed = keys.EncryptAes(text);
  if (!sealed) Panic(sealed.error());
  std::printf("%s\n", sealed->c_str());
  return 0;
}

}  // namespace
}  // namespace vexo::test

int main(int argc, char** argv) {
  using namespace vexo::test;
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "studio" && (argc == 4 || argc == 5)) {
    return RunStudio(std::atof(argv[2]), std::atof(argv[3]), argc == 5 ? argv[4] : nullptr);
  }
  if (command == "rds" && argc == 3) return CheckRds(argv[2]);
  if (command == "seal" && argc == 4) return Seal(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: soak_probe studio SECONDS_ON SECONDS_OFF [RECORDING]\n"
               "       soak_probe rds RECORDING\n"
               "       soak_probe seal FOLDER TEXT\n");
  return 2;
}

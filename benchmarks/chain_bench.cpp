// The whole chain on one core. `x_real_time` is seconds of audio per second of processor time;
// `p99.9_load` is the share of its period within which 99.9 % of the blocks were done.
#include <benchmark/benchmark.h>

#include "support/offline/offline_chain.h"
#include "support/offline/programme.h"

namespace vexo::core {
namespace {

SettingsClass EveryStageOn(int64_t encoder, double srate) {
  SettingsClass settings;
  settings.Srate = srate;
  settings.BufferSize = 1;  // One block to a buffer.
  settings.EncoderMode = encoder;
  settings.BoostActive = settings.LowActive = settings.VsoundOn = settings.RotationOn = true;
  settings.LowShelfActive = settings.HighShelfActive = settings.LinePeakOn = settings.AmPre = true;
  settings.EqActive.fill(true);
  settings.EqGain.fill(1);
  settings.BassClipperType = 1;
  return settings;
}

void WholeChain(benchmark::State& state, int64_t encoder, double srate, bool silence) {
  const SettingsClass settings = EveryStageOn(encoder, srate);
  test::OfflineChain chain(settings);
  std::vector<float> input = test::Programme(srate, 2);
  chain.Run(3,
            [&](size_t frame, int channel) { return input[(2 * frame + channel) % input.size()]; });
  if (silence) std::ranges::fill(input, 0);

  const size_t frames = Chain::FramesToRead(settings).value();
  std::vector<float> output(2 * frames);
  const double period = frames / srate;
  std::vector<double> seconds;
  seconds.reserve(state.max_iterations);
  for (auto _ : state) {
    const size_t first = seconds.size() * output.size() % input.size();
    const auto start = std::chrono::steady_clock::now();
    chain->Process(std::span(input).subspan(first, output.size()), output);
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }

  std::ranges::sort(seconds);
  state.counters["x_real_time"] = {seconds.size() * period, benchmark::Counter::kIsRate};
  state.counters["p99.9_load"] = seconds[seconds.size() * 999 / 1000] / period;
}

constexpr int kBlocksPerMinute = 60 * 750;

BENCHMARK_CAPTURE(WholeChain, multiplex_192k, kEncoderFm, 192000, false)
    ->Iterations(kBlocksPerMinute);
BENCHMARK_CAPTURE(WholeChain, multiplex_192k_silence, kEncoderFm, 192000, true)
    ->Iterations(kBlocksPerMinute);
BENCHMARK_CAPTURE(WholeChain, line_48k, kEncoderLine, 48000, false)->Iterations(kBlocksPerMinute);
BENCHMARK_CAPTURE(WholeChain, am_48k, kEncoderAm, 48000, false)->Iterations(kBlocksPerMinute);

}  // namespace
}  // namespace vexo::core

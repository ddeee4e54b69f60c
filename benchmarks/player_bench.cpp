#include <benchmark/benchmark.h>

#include <random>

#include "libs/audiofile/file_decoder.h"
#include "support/audio/audio_files.h"
#include "support/installation.h"
#include "vexocore/player/player.h"

namespace vexo::core {
namespace {

constexpr int kSeconds = 20;

// A tone in noise: like music, it leaves the codecs little to predict.
std::string WriteSong(const test::TempDir& dir, const char* name) {
  test::Sound sound = test::Tone({.seconds = kSeconds});
  std::mt19937 random(1);
  for (int32_t& sample : sound.samples) sample += static_cast<int32_t>(random() % 2001) - 1000;
  return test::WriteAudio(dir, name, sound);
}

void ReportSpeed(benchmark::State& state) {
  state.counters["x_real_time"] = {kSeconds, benchmark::Counter::kIsIterationInvariantRate};
}

void PlayMp3(benchmark::State& state) {
  test::Installation station;
  const Cue cue = {.Track = WriteSong(station.dir, "a.mp3"), .Time = 10 * kSeconds};
  Player player(0, static_cast<int>(state.range()), 2048, 9, 50, station.logs);
  for (auto _ : state) {
    player.Load(cue);
    for (player.Play(); player.IsPlaying(); player.DecodeAhead()) {
      benchmark::DoNotOptimize(player.GetChunk().data());
    }
  }
  ReportSpeed(state);
}
BENCHMARK(PlayMp3)->Arg(48000)->Arg(192000)->Unit(benchmark::kMillisecond);

void Decode(benchmark::State& state, const char* name) {
  const test::TempDir dir;
  const std::string path = WriteSong(dir, name);
  std::vector<double> block(4096);
  for (auto _ : state) {
    const auto decoder = audiofile::Open(path).value();
    while (decoder->ReadFloat(block).value() > 0) benchmark::DoNotOptimize(block.data());
  }
  ReportSpeed(state);
}
BENCHMARK_CAPTURE(Decode, tta, "a.tta")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, flac, "a.flac")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, mp3, "a.mp3")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexo::core

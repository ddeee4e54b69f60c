#include <benchmark/benchmark.h>

#include "support/installation.h"

namespace vexo::core {
namespace {

// What the UI thread pays after each task to learn whether the engine needs a new copy of the
// settings: a comparison of two equal records, the stored settings of a fresh station with the
// mail and alert texts filled in.
void CompareEqualSettings(benchmark::State& state) {
  test::Installation station;
  SettingsClass& settings = station.settings;
  settings.SilRecipients = {"desk@example.org", "night@example.org"};
  settings.SilSubject = "Silence on air";
  settings.SilMessage = "The programme has been silent for a minute.";
  const SettingsClass handed_over = settings;
  for (auto _ : state) {
    benchmark::DoNotOptimize(settings == handed_over);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CompareEqualSettings);

}  // namespace
}  // namespace vexo::core

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/offline/offline_chain.h"
#include "support/offline/programme.h"
#include "support/realtime/realtime.h"
#include "vexocore/chain/commands.h"

namespace vexo::core {
namespace {

TEST(RealTime, NoCommandOrTimerMakesTheAudioThreadAllocateOrLock) {
  SettingsClass settings;
  settings.Srate = kMultiplexRate;
  settings.BufferSize = 256;
  test::OfflineChain chain(settings);
  const std::vector<float> programme = test::Programme(kMultiplexRate, 0.2);
  std::atomic<int> blocks = 0;
  std::atomic<bool> done = false;

  std::jthread sender([&] {
    const auto send = [&](std::string_view key) {
      chain.Send(key);
      for (const int seen = blocks; blocks == seen;) std::this_thread::yield();
    };
    int round = 0;
    for (const auto& [name, preset] : PRESETS) {
      chain.signal.TakePreset(preset);
      chain.signal.EncoderMode = ++round % 3;
      send("setpreset");
      for (const std::string& key : round <= 3 ? CommandKeys() : Stringlist{"encodermode"})
        send(key);
      chain->setStreamVariables(chain.signal);
      chain->meterTick();
      chain->presenceClipTick();
      chain->limiterReleaseTick();
      chain->levelReleaseTick();
    }
    done = true;
  });

  std::vector<float> output(512);
  const auto stream = [&] {
    while (!done) {
      const size_t first = blocks * output.size() % programme.size();
      chain->Process(std::span(programme).subspan(first, output.size()), output);
      ++blocks;
    }
  };
  EXPECT_EQ(test::CountRealtimeViolations(stream), 0);
}

}  // namespace
}  // namespace vexo::core

#include "vexocore/player/silence_detector.h"

#include <gmock/gmock.h>

namespace vexo::core {
namespace {

class Silence : public testing::Test {
 protected:
  Silence() {
    detector_.SetEnabled(true);
    detector_.SetTime(50);
    detector_.SetThreshold(-40);
    Feed(0.5, 20);
  }

  /// Returns the ticks until the player came or went; 0 when it did neither.
  int Feed(double peak, int most_ticks = 1000) {
    const bool ran = detector_.PlayersRun();
    for (int tick = 1; tick <= most_ticks; ++tick) {
      detector_.NotePeak(peak);
      detector_.NotePeak(0);
      detector_.Tick(true);
      if (detector_.PlayersRun() != ran) return tick;
    }
    return 0;
  }

  SilenceDetector detector_;
};

TEST_F(Silence, OnlyALongSilenceBelowTheThresholdTakesOver) {
  EXPECT_EQ(Feed(0, 40), 0);
  EXPECT_EQ(Feed(0.0141), 0);  // -37 dB
  EXPECT_NE(Feed(0.0071), 0);  // -43 dB
}

TEST_F(Silence, TheWaitBeginsOnceTheLevelRingHasEmptied) {
  // Ten ticks empty the ring of the last second's peaks; the wait then counts from there.
  for (const int64_t tenths : {50, 600}) {
    detector_.SetTime(tenths);
    EXPECT_EQ(Feed(0), 10 + tenths) << tenths;
    Feed(0.5, 100);
  }
}

TEST_F(Silence, ThePlayerComesAtOnceAndLeavesInSixSeconds) {
  EXPECT_EQ(Feed(0), 60);
  Feed(0, 2);
  EXPECT_EQ(detector_.PlayerGain(), 1);
  Feed(0);
  EXPECT_EQ(detector_.InputGain(), 0);
  Feed(0.5, 2);
  EXPECT_EQ(detector_.InputGain(), 1);
  EXPECT_EQ(Feed(0.5), 56);
  EXPECT_EQ(detector_.PlayerGain(), 0);
}

TEST_F(Silence, SwitchingDetectionOffBringsTheProgrammeBack) {
  Feed(0);
  Feed(0);
  detector_.SetEnabled(false);
  EXPECT_EQ(Feed(0), 58);
  EXPECT_EQ(detector_.InputGain(), 1);
  EXPECT_EQ(detector_.Tick(true), std::nullopt);
}

}  // namespace
}  // namespace vexo::core

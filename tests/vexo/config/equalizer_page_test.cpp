#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "gui/tovu/choice_selector.h"
#include "gui/tovu/radio_box.h"
#include "output_pages_rig.h"
#include "vexo/config/equalizer_response.h"

namespace vexo::app::config {
namespace {

using core::SettingsClass;
using testing::DoubleNear;
using testing::Each;
using testing::IsEmpty;

SettingsClass AllOff() {
  SettingsClass settings;
  settings.EqActive = {};
  settings.LowShelfActive = settings.HighShelfActive = false;
  return settings;
}

/// Section 1 alone, as the station's engineer would set a bass lift.
SettingsClass Bass(double gain_db, double q = 1, double srate = 48000) {
  SettingsClass settings = AllOff();
  settings.Srate = srate;
  settings.EqActive[0] = true;
  settings.EqFreq[0] = 100;
  settings.EqGain[0] = gain_db;
  settings.EqQ[0] = q;
  return settings;
}

int Peak(const std::vector<double>& values) {
  return static_cast<int>(std::ranges::max_element(values) - values.begin());
}

TEST(EqualizerResponse, RunsFrom22HzTo22kHzOnALogScaleAtEveryRate) {
  EXPECT_DOUBLE_EQ(ResponseFrequency(0), 22.05);
  EXPECT_DOUBLE_EQ(ResponseFrequency(kResponsePoints - 1), 22050);
  EXPECT_NEAR(ResponseFrequency(142), 697.3, 0.1);  // The middle, three decades up by half.
  for (const double srate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    const std::vector<double> values = EqualizerResponse(Bass(10, 1, srate));
    ASSERT_EQ(values.size(), size_t(kResponsePoints));
    EXPECT_EQ(Peak(values), 62) << "the point nearest 100 Hz, at " << srate;
    EXPECT_NEAR(values[62], 1, 0.01) << "+10 dB is the plot's top";
  }
}

TEST(EqualizerResponse, AddsTheSectionsThatAreOnAndDrawsAFlatLineWithoutThem) {
  // The seven sections that are off lift the line just off zero, so that it is drawn.
  EXPECT_THAT(EqualizerResponse(AllOff()), Each(DoubleNear(3.04e-5, 0.01e-5)));

  SettingsClass twice = Bass(10);
  twice.EqActive[1] = true;
  twice.EqFreq[1] = 100;
  twice.EqGain[1] = 10;
  twice.EqQ[1] = 1;
  EXPECT_NEAR(EqualizerResponse(twice)[62], 2, 0.02) << "beyond the plot's top";

  SettingsClass shelves = AllOff();
  shelves.LowShelfActive = shelves.HighShelfActive = true;
  shelves.LowShelfFreq = 100;
  shelves.LowShelfGain = -6;
  shelves.HighShelfFreq = 5000;
  shelves.HighShelfGain = 4;
  const std::vector<double> values = EqualizerResponse(shelves);
  EXPECT_NEAR(values.front(), -0.6, 0.05) << "the low shelf cuts the bass";
  EXPECT_NEAR(values.back(), 0.4, 0.05) << "the high shelf lifts the treble";
}

TEST(EqualizerResponse, LeavesOutWhatIsNoNumber) {
  // A damaged settings file: no sample rate makes every section's response undefined.
  SettingsClass no_rate = Bass(5);
  no_rate.Srate = 0;
  EXPECT_THAT(EqualizerResponse(no_rate), Each(testing::IsNan()));
  // A q of 0 in a preset file is drawn as the engine's filters would take it.
  for (const double value : EqualizerResponse(Bass(5, 0))) EXPECT_TRUE(std::isfinite(value));
}

class EqualizerPageTest : public test::OutputPagesTest {
 protected:
  /// The top of the yellow trace in the window, or -1 without one.
  int TraceTop() {
    for (const test::Drawn& drawn : Drawing()) {
      if (drawn.kind == test::Drawn::Kind::kLines && drawn.pen.Color == zunt::Yellow) {
        return static_cast<int>(drawn.bounds.Min.Y);
      }
    }
    return -1;
  }
};

TEST_F(EqualizerPageTest, ThePlotPeaksAtTheSectionAndFlattensWhenItIsSwitchedOff) {
  settings = Bass(5);
  Open(3);
  // The plot spans (224, 235) to (990, 500): +5 dB stands a quarter of its height above the middle.
  EXPECT_NEAR(TraceTop(), 301, 2);
  EXPECT_NEAR(224 + std::lround(Peak(EqualizerResponse(settings)) * 766 / 284.0), 391, 2);

  Click({28, 68});  // "active" in "low".
  EXPECT_FALSE(settings.EqActive[0]);
  EXPECT_EQ(TraceTop(), 367);
}

TEST_F(EqualizerPageTest, AGainChangeMovesTheCurveAlsoWhileSendsAreBlocked) {
  settings = Bass(5);
  Open(3);
  cells.BLOCKSND = true;
  auto& gain = ControlAt<tovu::ChoiceSelector>(equalizer_page, {100, 140});
  Click(Plus(gain));
  EXPECT_DOUBLE_EQ(settings.EqGain[0], 5.5);
  EXPECT_LT(TraceTop(), 301 - 2);
  EXPECT_THAT(TakeSentKeys(), IsEmpty());
}

TEST_F(EqualizerPageTest, APresetShowsInTheControlsAndThePlotWithoutASend) {
  Open(3);
  auto& high_shelf_gain = ControlAt<tovu::ChoiceSelector>(equalizer_page, {100, 478});
  auto& position = ControlAt<tovu::RadioBox>(equalizer_page, {130, 572});
  auto& drive = ControlAt<tovu::ChoiceSelector>(am_page, {440, 96});

  const SettingsClass bass = Bass(5);
  settings.EqActive = bass.EqActive;
  settings.EqFreq = bass.EqFreq;
  settings.EqGain = bass.EqGain;
  settings.EqQ = bass.EqQ;
  settings.HighShelfGain = -3.5;
  settings.EqPostProcess = true;
  settings.AmClip = -15;
  for (int twice = 0; twice < 2; ++twice) {
    frame.ApplySettingsToControls();
    EXPECT_DOUBLE_EQ(high_shelf_gain.SelectionFloat(), -3.5);
    EXPECT_EQ(position.Selection(), 1) << "postprocess";
    EXPECT_DOUBLE_EQ(drive.SelectionFloat(), -1.5);
    EXPECT_NEAR(TraceTop(), 301, 2);
  }
  EXPECT_THAT(TakeSentKeys(), IsEmpty());
}

}  // namespace
}  // namespace vexo::app::config

#include <gmock/gmock.h>

#include "vexo/choice_lists.h"
#include "vexo/meter_steps.h"
#include "vexo/preset_planner.h"
#include "vexo/update_check.h"

namespace vexo::app {
namespace {

TEST(PresetPlanner, SwitchesOnceAnHourFromTheSwitchMinute) {
  core::SettingsClass settings;
  settings.DefaultPreset = "easy";
  settings.SceduleActive = true;
  settings.SceduleSwitch = 30;
  settings.PresetScedule[6][22] = "talk";
  settings.PresetScedule[0][1] = "dance";

  // From Sunday the 8th into Monday.
  const std::tuple<int, int, int, std::string> ticks[] = {
      {8, 21, 45, "easy"}, {8, 22, 29, ""},    {8, 22, 30, "talk"}, {8, 22, 31, ""},
      {8, 23, 30, ""},     {9, 0, 30, "easy"}, {9, 3, 59, "dance"}};
  PresetPlanner planner;
  for (const auto& [day, hour, minute, expected] : ticks) {
    const auto preset = planner.CheckPresetPlanner(settings, {2026, 3, day, hour, minute});
    EXPECT_EQ(preset.value_or(""), expected) << hour << ":" << minute;
    settings.PresetName = preset.value_or(settings.PresetName);
  }
  settings.SceduleActive = false;
  EXPECT_FALSE(planner.CheckPresetPlanner(settings, {2026, 3, 10, 12, 45}));
}

TEST(UpdateCheck, ComparesNumbersNotTexts) {
  for (auto reply : {"Vexo 26.3\r\n", "vexo 26.2.1", "vexo 26.10", " VEXO 27"}) {
    EXPECT_TRUE(CheckForUpdate(reply, "26.2")) << reply;
  }
  for (auto reply : {"vexo 26.2", "vexo 25.9", "vexo 27.0.0.1", "<html>404", "vexo", ""}) {
    EXPECT_FALSE(CheckForUpdate(reply, "26.2")) << reply;
  }
}

TEST(MeterSteps, NoReadingCanStickAMeter) {
  const std::tuple<double, int, int> cases[] = {{1, 80, 0},    {0.5, 68, 24}, {0.1, 40, 80},
                                                {1.2, 82, -6}, {0, -40, 240}, {-1, -40, 240},
                                                {NAN, -40, 0}};
  for (const auto& [reading, level, reduction] : cases) {
    EXPECT_EQ(LevelSteps(reading), level) << reading;
    EXPECT_EQ(ReductionSteps(reading), reduction) << reading;
  }
}

TEST(MeterSteps, APeakHoldsForASecond) {
  PeakHold peak;
  peak.Next(70);
  for (int tick = 1; tick <= 10; ++tick) EXPECT_EQ(peak.Next(60), 70);
  EXPECT_EQ(peak.Next(60), 68);
}

TEST(ChoiceLists, HoldExactlyTheValuesThatTheyShow) {
  EXPECT_EQ(choices::volumelevels.at(300), 0.0);
  EXPECT_EQ(choices::volumelevels.back(), 2.0);
  EXPECT_EQ(choices::vcliplevels.at(1), -9.8);
  EXPECT_EQ(choices::levreleases.size(), 31u);
  EXPECT_EQ(choices::limreleases.size(), 45u);
  EXPECT_EQ(choices::limattacks.size(), 38u);
}

}  // namespace
}  // namespace vexo::app

#include "vexo/preset_planner.h"

namespace vexo::app {

std::optional<std::string> PresetPlanner::CheckPresetPlanner(const core::SettingsClass& settings,
                                                             const LocalTime& now) {
  const std::pair this_hour(now.GetDate(), now.hour);
  if (!settings.SceduleActive || done_in_ == this_hour || now.minute < settings.SceduleSwitch) {
    return std::nullopt;
  }
  done_in_ = this_hour;

  for (int hour = now.hour; hour >= 0; --hour) {
    const std::string& planned = settings.PresetScedule[now.Weekday()][hour];
    if (planned.empty()) continue;
    return planned == settings.PresetName ? std::nullopt : std::optional(planned);
  }
  return settings.DefaultPreset;  // Also when it is in use already.
}

}  // namespace vexo::app

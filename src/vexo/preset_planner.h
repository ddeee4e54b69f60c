#pragma once

#include <optional>
#include <string>

#include "libs/funcs/clock.h"
#include "vexocore/settings/settings.h"

namespace vexo::app {

/// Follows the weekly preset schedule. It acts once an hour, from the switch minute on: a planned
/// preset stays in force for the rest of its day, and the default preset fills the hours before.
class PresetPlanner {
 public:
  static constexpr std::chrono::seconds kPeriod{5};

  /// To be called every `kPeriod`. Returns the preset to load and send now, if any.
  std::optional<std::string> CheckPresetPlanner(const core::SettingsClass& settings,
                                                const LocalTime& now);

 private:
  /// The day and the hour in which it last acted.
  std::optional<std::pair<Date, int>> done_in_;
};

}  // namespace vexo::app

#pragma once

#include <string>
#include <string_view>

#include "libs/funcs/lists.h"
#include "platform/result.h"
#include "vexocore/settings/settings_store.h"

namespace vexo::app::editing {

/// The preset rules of the preset page, over the settings folder. Every action concerns the preset
/// whose values SETTINGS holds (`PresetName`), whatever the page last showed, since the planner may
/// have switched it meanwhile. Files are written whole or not at all; a failure says why, for a
/// box.
class PresetEditing {
 public:
  /// The refusal to remove the current preset's file.
  static constexpr std::string_view kInUse =
      "The current preset is in use.\nYou can not remove it!";

  PresetEditing(core::SettingsClass& settings, core::SettingsStore& store);

  /// The names of the preset files in the settings folder, in file-name order.
  Stringlist PresetFiles() const;

  /// Stores the current values as a preset under a typed name, or under the current preset's own
  /// name when nothing was typed, and writes the settings and the schedule with it. `PresetName`
  /// stays, so that later saves go on writing the preset in use. Returns the name written.
  Result<std::string> SaveAs(std::string_view typed);

  /// Copies a preset file into the settings folder under its own name; one there is replaced. When
  /// that is the current preset's file, SETTINGS takes its values and this returns true: the
  /// caller shows and sends them, or the next save would put the old values back.
  Result<bool> Import(const std::string& path);

  /// Copies a preset file into "Documents/VexoExports" under `home`, made when missing. Returns
  /// the path written.
  Result<std::string> Export(std::string_view name, const std::string& home) const;

  /// Deletes a preset file, but not the current preset's.
  Result<> Remove(std::string_view name);

  /// Gives the current preset, when it is a built-in one, its built-in values again in SETTINGS
  /// and in its file. Returns false, and changes nothing, for a preset of the operator's own.
  Result<bool> Reset();

  /// Sets the station's identity and writes the settings.
  Result<> SaveIdentity(std::string identity);

  /// The preset planned for an hour of a weekday (0 is Monday); empty for none or out of range.
  std::string Planned(int day, int hour) const;
  /// Plans a preset, or nothing with an empty name. False out of range, or for a name that the
  /// schedule's file could not hold.
  bool SetPlanned(int day, int hour, std::string name);

 private:
  core::SettingsClass& settings_;
  core::SettingsStore& store_;
};

}  // namespace vexo::app::editing

#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "libs/funcs/files.h"
#include "vexocore/settings/keys.h"
#include "vexocore/settings/logs.h"
#include "vexocore/settings/settings.h"
#include "vexocore/settings/settings_file.h"

namespace vexo::core {

struct StoredText;

/// The settings folder: the settings file, the preset schedule and the preset files.
///
/// Loading never fails; what cannot be had keeps its default. A save leaves a file wholly old or
/// wholly new, and a file that could not be read is set aside rather than overwritten. Every
/// failure is logged here, so callers may ignore the results. For the UI thread.
class SettingsStore {
 public:
  SettingsStore(std::string app_dir, Logs& logs, Keys& keys);

  /// The settings, with the values of their preset and the schedule. Makes the folder tree.
  SettingsClass LoadConfig();

  /// Writes the settings file, the schedule and the current preset's file.
  Result<> SaveConfig(const SettingsClass& settings);

  Scedule LoadScedule();
  Result<> SaveScedule(const Scedule& scedule);

  /// From the preset's file, else the built-in of that name, else the built-in "web".
  Preset LoadPreset(const std::string& name);

  /// Writes the file of the settings' current preset.
  Result<> SavePreset(const SettingsClass& settings);

  /// Writes a file for every built-in preset that has none.
  void TestPresets();

  /// The names of the built-in presets and of all preset files, sorted for display.
  Stringlist GetPresets() const;

  /// Fails for a name that no preset may have.
  Result<std::string> PresetPath(std::string_view name) const;

  /// Switches the settings to a preset.
  void ReloadPreset(SettingsClass& settings, const std::string& name);

  /// As `ReloadPreset`, but prefers the built-in values to the file, and sets `HighPass` too.
  void GetDefaultPreset(SettingsClass& settings, const std::string& name);

 private:
  std::string PathOf(std::string_view file_name) const;
  std::optional<std::string> Load(const std::string& path, const StoredText& kind);
  Result<> Save(const std::string& path, std::string_view text, Access access = Access::kEveryone);
  Result<> Logged(Result<> outcome);

  const std::string app_dir_;
  Logs& logs_;
  SettingsFile settings_file_;
  std::set<std::string> unreadable_paths_;
};

}  // namespace vexo::core

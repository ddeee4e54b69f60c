#include "vexo/editing/preset_editing.h"

#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"
#include "vexo/editing/typed_name.h"
#include "vexocore/settings/folders.h"

namespace vexo::app::editing {
namespace {

constexpr std::string_view kExtension = ".set";

bool InPlan(int day, int hour) {
  return day >= 0 && day < kDaysPerWeek && hour >= 0 && hour < kHoursPerDay;
}

}  // namespace

PresetEditing::PresetEditing(core::SettingsClass& settings, core::SettingsStore& store)
    : settings_(settings), store_(store) {}

Stringlist PresetEditing::PresetFiles() const {
  Stringlist names =
      ScanDir(core::GetSettingsPath(settings_.AppDir), {std::string(kExtension)}, false);
  std::erase_if(names, [](const std::string& name) { return !core::IsValidPresetName(name); });
  return names;
}

Result<std::string> PresetEditing::SaveAs(std::string_view typed) {
  std::string name = settings_.PresetName;  // Not lower-cased: it names an existing file.
  if (!Trim(typed).empty()) {
    const Result<std::string> checked = CheckTypedName(typed, kPresetName);
    if (!checked) return Fail(checked);
    name = *checked;
  }
  if (!store_.PresetPath(name)) return Fail("\"{}\" can not be a preset name.", name);

  const std::string in_use = std::exchange(settings_.PresetName, name);
  const Result<> saved = store_.SaveConfig(settings_);
  settings_.PresetName = in_use;
  if (!saved) return Fail("The preset \"{}\" could not be saved:\n{}", name, saved.error());
  return name;
}

Result<bool> PresetEditing::Import(const std::string& path) {
  const std::string file_name = BaseName(path);
  const auto [stem, extension] = SplitExt(file_name);
  const Result<std::string> target = store_.PresetPath(stem);
  if (extension != kExtension || !target) {
    return Fail("\"{}\" can not be imported.\nChoose a preset file (.set) with a valid name!",
                file_name);
  }
  if (const Result<> copied = CopyFile(path, *target); !copied) {
    return Fail("The preset could not be imported:\n{}", copied.error());
  }
  if (stem != settings_.PresetName) return false;
  store_.ReloadPreset(settings_, stem);
  return true;
}

Result<std::string> PresetEditing::Export(std::string_view name, const std::string& home) const {
  const Result<std::string> source = store_.PresetPath(name);
  if (!source) return Fail(source);
  const std::string documents = JoinToSlash(home, "Documents");
  const std::string folder = JoinToSlash(documents, "VexoExports");
  const std::string target = JoinToSlash(folder, BaseName(*source));
  const Result<> exported =
      MakeDir(documents).and_then([&] { return MakeDir(folder); }).and_then([&] {
        return CopyFile(*source, target);
      });
  if (!exported) return Fail("The preset could not be exported:\n{}", exported.error());
  return target;
}

Result<> PresetEditing::Remove(std::string_view name) {
  if (name == settings_.PresetName) return Fail("{}", kInUse);
  const Result<std::string> path = store_.PresetPath(name);
  if (!path) return Fail(path);
  if (const Result<> removed = RemoveFile(*path); !removed) {
    return Fail("The preset could not be removed:\n{}", removed.error());
  }
  return {};
}

Result<bool> PresetEditing::Reset() {
  const std::string name = settings_.PresetName;
  if (!core::PRESETS.contains(name)) return false;
  // The file is replaced whole, so that a failed write keeps the old one.
  store_.GetDefaultPreset(settings_, name);
  if (const Result<> saved = store_.SavePreset(settings_); !saved) {
    return Fail("The preset \"{}\" could not be saved:\n{}", name, saved.error());
  }
  return true;
}

Result<> PresetEditing::SaveIdentity(std::string identity) {
  settings_.Identity = std::move(identity);
  if (const Result<> saved = store_.SaveConfig(settings_); !saved) {
    return Fail("The settings could not be saved:\n{}", saved.error());
  }
  return {};
}

std::string PresetEditing::Planned(int day, int hour) const {
  return InPlan(day, hour) ? settings_.PresetScedule[day][hour] : "";
}

bool PresetEditing::SetPlanned(int day, int hour, std::string name) {
  if (!InPlan(day, hour) || (!name.empty() && !core::IsValidPresetName(name))) return false;
  settings_.PresetScedule[day][hour] = std::move(name);
  return true;
}

}  // namespace vexo::app::editing

#include "vexocore/settings/settings_store.h"

#include <set>

#include "libs/funcs/paths.h"
#include "vexocore/settings/folders.h"
#include "vexocore/settings/preset_file.h"

namespace vexo::core {

/// How each kind of file in the folder is read, and what stands in for what it lacks.
struct StoredText {
  bool ends_with_line_end;
  bool names_every_hour;  ///< Of the week: a preset, or none, for each.
  std::string_view instead;
};

namespace {

constexpr std::string_view kSettingsFile = "vexo.ini";
constexpr std::string_view kSceduleFile = "scedule.scd";
constexpr char kPresetExtension[] = ".set";
constexpr size_t kMaxLineBytes = 1 << 16;

constexpr StoredText kSettingsText = {true, false,
                                      "the settings that it lacks keep their defaults"};
constexpr StoredText kPresetText = {true, false, "the values that it lacks are neutral ones"};
constexpr StoredText kSceduleText = {false, true,
                                     "the hours that it lacks have no preset of their own"};

/// What shows that a text is not what we wrote, if anything. Cuts it before a line without end.
std::optional<std::string_view> FindDamage(std::string& text, const StoredText& kind) {
  for (size_t start = 0, end; start < text.size(); start = end + 1) {
    end = std::min(text.find('\n', start), text.size());
    if (end - start >= kMaxLineBytes) {
      text.resize(start);
      return "a line is too long";
    }
  }
  if (ParseKeyValues(text).empty()) return "it holds no values";
  if (kind.ends_with_line_end && !text.ends_with('\n')) return "it ends in the middle of a line";
  if (kind.names_every_hour) {
    std::set<std::string> whole_days;
    for (const KeyValue& entry : ParseKeyValues(text)) {
      if (Split(Trim(entry.value), ";;").size() == kHoursPerDay) whole_days.insert(entry.key);
    }
    for (int day = 0; day < kDaysPerWeek; ++day) {
      if (!whole_days.contains(std::to_string(day))) return "it lacks hours";
    }
  }
  return std::nullopt;
}

/// Renames a damaged file out of the way and returns where it went; empty when it was missing.
Result<std::string> SetAside(const std::string& path) {
  if (IsMissing(path)) return std::string();
  std::string kept = path + ".damaged";
  for (int number = 2; Exist(kept); ++number) kept = fmt::format("{}.damaged{}", path, number);
  if (const Result<> renamed = RenameFile(path, kept); !renamed) return Fail(renamed);
  return kept;
}

}  // namespace

SettingsStore::SettingsStore(std::string app_dir, Logs& logs, Keys& keys)
    : app_dir_(std::move(app_dir)), logs_(logs), settings_file_(keys, logs) {}

SettingsClass SettingsStore::LoadConfig() {
  SettingsClass settings;
  settings.DefaultPreset = settings.PresetName;
  SettingsFile::FmThresholds thresholds;
  if (const auto text = Load(PathOf(kSettingsFile), kSettingsText)) {
    thresholds = settings_file_.Parse(*text, settings);
  }
  settings.SetFolders(app_dir_);
  MakeFolders(settings);
  if (!IsValidPresetName(settings.DefaultPreset)) {
    logs_.WriteLog("not a valid preset name:", settings.DefaultPreset);
    settings.DefaultPreset = "web";
  }

  settings.PresetName = settings.DefaultPreset;
  settings.PresetValues::operator=(LoadPreset(settings.PresetName));
  settings.HighPass = false;
  if (thresholds.mid != 0) settings.FmMid = thresholds.mid;
  if (thresholds.high != 0) settings.FmHigh = thresholds.high;
  settings.PresetScedule = LoadScedule();
  return settings;
}

Result<> SettingsStore::SaveConfig(const SettingsClass& settings) {
  const Result<> outcomes[] = {
      Save(PathOf(kSettingsFile), settings_file_.Format(settings), Access::kOwnerOnly),
      SaveScedule(settings.PresetScedule), SavePreset(settings)};
  for (const Result<>& outcome : outcomes) {
    if (!outcome) return outcome;
  }
  return {};
}

Scedule SettingsStore::LoadScedule() {
  Scedule scedule;
  for (const KeyValue& entry :
       ParseKeyValues(Load(PathOf(kSceduleFile), kSceduleText).value_or(""))) {
    const int day = entry.key.size() == 1 ? entry.key[0] - '0' : -1;
    if (day < 0 || day >= kDaysPerWeek) continue;
    Stringlist names = Split(Trim(entry.value), ";;");
    names.resize(kHoursPerDay);
    for (std::string& name : names) {
      if (name.empty() || IsValidPresetName(name)) continue;
      logs_.WriteLog("not a valid preset name:", name);
      name.clear();
    }
    std::ranges::move(names, scedule[day].begin());
  }
  return scedule;
}

Result<> SettingsStore::SaveScedule(const Scedule& scedule) {
  KeyValueWriter file;
  for (int day = 0; day < kDaysPerWeek; ++day) {
    file.Add(std::to_string(day), fmt::to_string(fmt::join(scedule[day], ";;")));
  }
  // Without the white space at its ends, which takes the last line end, and the blanks of a name
  // for the last hour of the week, which a reading would drop all the same.
  return Save(PathOf(kSceduleFile), Trim(file.Text()));
}

Preset SettingsStore::LoadPreset(const std::string& name) {
  if (const Result<std::string> path = PresetPath(name)) {
    if (const auto text = Load(*path, kPresetText)) return ParsePreset(*text, name);
  }
  return BuiltInPreset(name);
}

Result<> SettingsStore::SavePreset(const SettingsClass& settings) {
  const Result<std::string> path = PresetPath(settings.PresetName);
  if (!path) return Logged(Fail(path));
  return Save(*path, FormatPreset(settings, settings.PresetName));
}

void SettingsStore::TestPresets() {
  for (const auto& [name, preset] : PRESETS) {
    const std::string path = *PresetPath(name);
    if (IsMissing(path)) Save(path, FormatBuiltInPreset(preset));
  }
}

Stringlist SettingsStore::GetPresets() const {
  Stringlist names = ScanDir(GetSettingsPath(app_dir_), {kPresetExtension}, false);
  std::erase_if(names, [](const auto& name) { return !IsValidPresetName(name); });
  for (const auto& [name, preset] : PRESETS) {
    if (!Contains(names, name)) names.push_back(name);
  }
  std::ranges::sort(names, LessIgnoringCase);
  return names;
}

Result<std::string> SettingsStore::PresetPath(std::string_view name) const {
  if (!IsValidPresetName(name)) return Fail("\"{}\" is not a valid preset name", name);
  return PathOf(std::string(name) + kPresetExtension);
}

void SettingsStore::ReloadPreset(SettingsClass& settings, const std::string& name) {
  settings.TakePreset(LoadPreset(name));
  settings.PresetName = name;
}

void SettingsStore::GetDefaultPreset(SettingsClass& settings, const std::string& name) {
  const Preset preset = PRESETS.contains(name) ? BuiltInPreset(name) : LoadPreset(name);
  settings.TakePreset(preset);
  settings.HighPass = preset.HighPass;
  settings.LevCoupling = preset.LevCoupling;
  settings.PresetName = name;
}

std::string SettingsStore::PathOf(std::string_view file_name) const {
  return JoinToSlash(GetSettingsPath(app_dir_), file_name);
}

std::optional<std::string> SettingsStore::Load(const std::string& path, const StoredText& kind) {
  unreadable_paths_.erase(path);
  if (IsMissing(path)) return std::nullopt;

  Result<std::string> text = ReadFile(path);
  if (!text) {
    logs_.WriteLog("could not read settings:", text.error());
    unreadable_paths_.insert(path);
    return std::nullopt;
  }
  if (const auto damage = FindDamage(*text, kind)) {
    logs_.WriteDamage("settings", path, *damage, kind.instead);
    unreadable_paths_.insert(path);
  } else {
    logs_.NoteSound(path);
  }
  return *text;
}

Result<> SettingsStore::Save(const std::string& path, std::string_view text, Access access) {
  if (!unreadable_paths_.contains(path)) return Logged(SaveFile(path, text, access));

  const Result<std::string> kept = SetAside(path);
  if (!kept) return Logged(Fail(kept));
  const Result<> saved = SaveFile(path, text, access);
  if (saved) {
    unreadable_paths_.erase(path);
  } else if (!kept->empty()) {
    // A damaged file still holds what the next start can read; it must not leave its place.
    RenameFile(*kept, path);
  }
  return Logged(saved);
}

Result<> SettingsStore::Logged(Result<> outcome) {
  if (!outcome) logs_.WriteLog("could not save settings:", outcome.error());
  return outcome;
}

}  // namespace vexo::core

#include "vexocore/playlist/container.h"

#include <algorithm>
#include <optional>

#include "libs/funcs/files.h"
#include "libs/funcs/key_value.h"
#include "libs/funcs/numbers.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"

namespace vexo::core {
namespace {

void AddEntry(Containerdatalist& entries, std::string_view line) {
  const Stringlist fields = Split(line, ";");
  if (fields.size() < 4) return;
  entries.push_back({.Type = Trim(fields[0]),
                     .Name = Trim(fields[2]),
                     .Track = Trim(fields[1]),
                     .Random = StrToBool(fields[3])});
}

/// What in a container's file no save of ours puts there, if anything.
std::optional<std::string> FindDamage(std::string_view text, std::string_view file_name,
                                      const Container& container) {
  const std::vector<KeyValue> lines = ParseKeyValues(text);
  if (lines.empty()) return "it holds no values";
  if (HasLineWithoutValue(text)) return "a line holds no value";
  for (const std::string_view key : {"name", "active", "strict", "time"}) {
    if (std::ranges::find(lines, key, &KeyValue::key) == lines.end()) {
      return fmt::format("it lacks its \"{}\" line", key);
    }
  }
  if (container.Name != RemoveExt(file_name)) return "the name in it is not that of the file";
  if (std::ranges::count(lines, "data", &KeyValue::key) != std::ssize(container.Data)) {
    return "a message of its break lacks fields";
  }
  return std::nullopt;
}

}  // namespace

Containerlist GetContainers(const SettingsClass& settings, bool nocheck, Logs* logs) {
  Containerlist containers;
  for (const std::string& file_name : ScanDir(settings.ContainerDir, {".con"})) {
    auto container = GetContainer(settings.ContainerDir, file_name, logs);
    if (container && (nocheck || container->Active)) containers.push_back(std::move(*container));
  }
  return containers;
}

Result<Container> GetContainer(const std::string& folder, const std::string& file_name,
                               Logs* logs) {
  if (!IsValidFileName(file_name)) return Fail("\"{}\" is not a valid file name", file_name);
  const std::string path = JoinToSlash(folder, file_name);
  const auto text = ReadFile(path);
  if (!text) return Fail(text);

  Container container;
  for (const KeyValue& line : ParseTrimmedLines(*text)) {
    const std::string& key = line.key;
    if (key == "name") container.Name = Trim(line.value);
    if (key == "active") container.Active = StrToBool(line.value);
    if (key == "strict") container.Strict = StrToBool(line.value);
    if (key == "time") container.Time = StrToInt(line.value);
    if (key == "data") AddEntry(container.Data, line.value);
  }
  if (!logs) return container;
  if (const auto damage = FindDamage(*text, file_name, container)) {
    logs->WriteDamage("container", path, *damage,
                      container.Active ? "what cannot be read is left out of its break"
                                       : "its break is not played");
  } else {
    logs->NoteSound(path);
  }
  return container;
}

Result<> SaveContainer(const SettingsClass& settings, const Container& container) {
  if (!IsValidFileName(container.Name)) {
    return Fail("\"{}\" is not a valid container name", container.Name);
  }
  KeyValueWriter writer;
  writer.Add("name", container.Name);
  writer.Add("active", container.Active);
  writer.Add("strict", container.Strict);
  writer.Add("time", container.Time);
  for (const ContainerData& entry : container.Data) {
    writer.Add("data",
               fmt::format("{};{};{};{}", entry.Type, entry.Track, entry.Name, entry.Random));
  }
  return SaveFile(JoinToSlash(settings.ContainerDir, container.Name + ".con"),
                  writer.OpenEndedText());
}

}  // namespace vexo::core

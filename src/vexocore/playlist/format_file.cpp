#include "vexocore/playlist/format_file.h"

#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"

namespace vexo::core {
std::string FormatPath(const std::string& format_dir) {
  return JoinToSlash(format_dir, "format.fmt");
}

Stringlist LoadFormat(const std::string& format_dir) {
  Stringlist slots;
  for (const std::string& line : SplitLines(ReadFile(FormatPath(format_dir)).value_or(""))) {
    std::string slot = ReplaceAll(Trim(line), "\\", "/");
    if (!slot.empty()) slots.push_back(std::move(slot));
  }
  return slots;
}

Result<> SaveFormat(const std::string& format_dir, std::string_view text) {
  return SaveFile(FormatPath(format_dir), text);
}

void AdoptLegacyFormat(const std::string& audio_dir, const std::string& format_dir) {
  const std::string legacy = FormatPath(audio_dir);
  const std::string current = FormatPath(format_dir);
  if (!Exist(legacy) || IsSameFile(legacy, current)) return;
  if (CopyFile(legacy, current)) RemoveFile(legacy);
}

}  // namespace vexo::core

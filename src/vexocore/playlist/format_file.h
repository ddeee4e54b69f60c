#pragma once

#include <string>
#include <string_view>

#include "libs/funcs/lists.h"
#include "platform/result.h"

// "format.fmt": the rotation, one slot such as "Music/Pop" on each line.
namespace vexo::core {

std::string FormatPath(const std::string& format_dir);

/// The slots in playing order, with '/' for '\'. Empty when the file is missing or unreadable.
Stringlist LoadFormat(const std::string& format_dir);

/// Replaces the file by `text`: the slots, joined with CR LF.
Result<> SaveFormat(const std::string& format_dir, std::string_view text);

/// Moves the file from the audio folder, where earlier versions kept it.
void AdoptLegacyFormat(const std::string& audio_dir, const std::string& format_dir);

}  // namespace vexo::core

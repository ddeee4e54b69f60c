#pragma once

#include <optional>
#include <string>

#include "vexocore/playlist/playitem.h"
#include "vexocore/settings/logs.h"

namespace vexo::core {

/// How strictly a file is treated when it becomes an entry.
enum class Scrutiny {
  /// A file is raised to full level when it lacks 2 dB or more.
  kLenient,
  /// It is raised when it lacks 3 dB or more, and by 7 dB at most. One whose content cannot be
  /// played is set aside under its name with ".defect".
  kStrict,
};

/// Reads a file and returns an entry with its path, lengths and levels; nothing when it cannot be
/// played. A file that is set aside is told to `logs`, when given. Slow.
std::optional<Playitem> MeasureItem(const std::string& path, double end_level_db, Scrutiny scrutiny,
                                    Logs* logs = nullptr);

}  // namespace vexo::core

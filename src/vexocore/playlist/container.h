#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/result.h"
#include "vexocore/settings/logs.h"
#include "vexocore/settings/settings.h"

namespace vexo::core {

/// One place in a break.
struct ContainerData {
  std::string Type;     ///< "msg", "msgo", "msgj" or "msgm"; any other is kept but never played.
  std::string Name;     ///< Shown as "Artist - Title".
  std::string Track;    ///< The message's ".adi" file.
  bool Random = false;  ///< Changes places with the other random entries of its kind.

  bool operator==(const ContainerData&) const = default;
};

using Containerdatalist = std::vector<ContainerData>;

/// An hourly break of messages: the content of a ".con" file in the containers folder.
struct Container {
  std::string Name;  ///< Also the name of its file.
  bool Active = false;
  bool Strict = false;  ///< It begins on time, and the music before it is cut to fit.
  int64_t Time = 0;     ///< Seconds after the full hour.
  Containerdatalist Data;

  bool operator==(const Container&) const = default;
};

using Containerlist = std::vector<Container>;

/// The readable containers in file-name order; the inactive ones only with `nocheck`. What no save
/// of ours would have put in a file is told to `logs`, when given.
Containerlist GetContainers(const SettingsClass& settings, bool nocheck, Logs* logs = nullptr);

/// Reads one container; `file_name` includes ".con".
Result<Container> GetContainer(const std::string& folder, const std::string& file_name,
                               Logs* logs = nullptr);

/// Replaces the file that is named after the container.
Result<> SaveContainer(const SettingsClass& settings, const Container& container);

}  // namespace vexo::core

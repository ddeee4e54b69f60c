#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "vexocore/playlist/playitem.h"
#include "vexocore/settings/logs.h"

namespace vexo::core {

/// Where the backup player stood, kept in "restart.json" across an engine restart.
struct PlayerSetup {
  Playitemlist Showlist;  ///< The entry on air comes first.
  int64_t RestTime = 0;   ///< What is left of it, in tenths of a second.
  int64_t SilTime = 0;    ///< Part of the file, but always 0.
  int64_t FrmtCnt = 0;    ///< The position in the rotation.
  bool PlayersRun = false;
  bool Restart = false;  ///< A channel was playing: the take-over is to be resumed.
  bool SilDetection = false;
  bool CloseInput = false;

  bool operator==(const PlayerSetup&) const = default;
};

/// Compact JSON with the fields' names as keys. Bytes that are not UTF-8 become U+FFFD.
std::string ToJson(const PlayerSetup& setup);

/// Whatever is missing or damaged stays zero.
PlayerSetup ParsePlayerSetup(std::string_view json);

/// The path of "restart.json".
std::string PlayerSetupPath(const std::string& format_dir);

/// Nothing when there is no such file. One that cannot be decoded is told to `logs`, when given.
std::optional<PlayerSetup> LoadPlayerSetup(const std::string& format_dir, Logs* logs = nullptr);

Result<> SavePlayerSetup(const std::string& format_dir, const PlayerSetup& setup);

}  // namespace vexo::core

#pragma once

#include <cstdint>
#include <string>

#include "platform/result.h"
#include "vexocore/playlist/playitem.h"
#include "vexocore/settings/logs.h"

// "playedtracks.lst": one line for each entry played. It only ever grows, so it is read from its
// end. In an entry that is read back, `Track` is "Artist - Title" and not a path.
namespace vexo::core {

Result<> SavePlayedItem(const std::string& format_dir, const Playitem& item);

/// The last `count` music entries, newest first. The newest line among those read that the player
/// did not write whole is told to `logs`, when given.
Playitemlist LoadPlayedMusic(const std::string& format_dir, int64_t count, Logs* logs = nullptr);

/// The entries of every kind whose `Date` lies in a closed range of hours since 1970, newest first.
Playitemlist LoadHistory(const std::string& format_dir, int64_t from_hour, int64_t to_hour);

/// The same for a closed range of Unix seconds, which need not begin at a full hour of UTC.
Playitemlist LoadHistoryBetween(const std::string& format_dir, int64_t from_second,
                                int64_t to_second);

}  // namespace vexo::core

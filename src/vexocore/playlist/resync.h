#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "vexocore/playlist/playitem.h"

namespace vexo::core {

/// Offers music that suits the list as it stands, or fails to.
using MusicSource = std::function<std::optional<Playitem>(const Playitemlist& list)>;

/// Times a list from `start`, a second of the day, and fits it to its strict entries: the music
/// before one is cut short or moved behind the break, and a gap is filled with `new_music`. Less
/// than ten seconds are not worth a song: such a gap stays, and such a remnant is dropped and lets
/// the break begin early.
void ResyncPlaylist(Playitemlist& list, int64_t start, const MusicSource& new_music);

/// Undoes the cut.
void RestoreLength(Playitem& item);

}  // namespace vexo::core

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "vexocore/playlist/playitem.h"

// What keeps the rotation from repeating itself. An empty artist or title matches nothing, and case
// does not count.
namespace vexo::core {

/// The artist and title that a file's name gives; '_' stands for a blank.
TrackName NameOfFile(std::string_view path);

/// The entries that a candidate is held against.
struct Surroundings {
  Playitemlist played;    ///< The music in the no-repeat window, newest first.
  Playitemlist channels;  ///< On air or waiting in a channel.
  Playitemlist planned;   ///< The playlist.
  bool double_artist = false;
};

enum class Verdict {
  kAccept,
  kPassOver,  ///< Refused, which says nothing about its category.
  kRefuse,    ///< Refused; too many of these move the rotation on.
  kRetire,    ///< As `kRefuse`; the very song was just played, so it leaves its pool too.
};

/// Judges a candidate by its path.
using RepeatRule = std::function<Verdict(const std::string& path)>;

/// For a playlist built from nothing: no title twice, and with `double_artist` no artist.
RepeatRule FreshListRule(const Surroundings& around);

/// For topping up: as above, but another artist's song of a title that was played is welcome.
RepeatRule RefillRule(const Surroundings& around);

/// For filling a gap, where there must be a choice: no song that was just played or is loaded, and
/// with `double_artist` no coming artist whose name holds the first two words of this one.
RepeatRule GapRule(const Surroundings& around);

}  // namespace vexo::core

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexo::core {

/// The kind of a playlist entry. The last four are messages: from the messages folder, and "other",
/// "jingle" and "music" from the other folder.
enum class ItemType { kNone, kMusic, kJingle, kMsg, kMsgo, kMsgj, kMsgm };

/// "music", "jingle", "msg", "msgo", "msgj" or "msgm"; empty for `kNone`.
std::string_view ItemTypeText(ItemType type);

/// The inverse; any other text is `kNone`.
ItemType ItemTypeOf(std::string_view text);

constexpr bool IsMessage(ItemType type) { return type >= ItemType::kMsg; }

/// Something that the backup player plays, plans, shows or remembers.
struct Playitem {
  int64_t Start = 0;      ///< Second of the local day: planned at first, then as it happened.
  int64_t Time = 0;       ///< Tenths of a second up to the fade-out; cut to fit a fixed start.
  int64_t TrackTime = 0;  ///< Tenths of a second, as measured.
  std::string Artist;
  std::string Title;
  std::string Track;  ///< The audio file's path.
  ItemType Type = ItemType::kNone;
  std::string Format;           ///< The name of the category that it was drawn for.
  std::string Location;         ///< The rotation slot that it was drawn for.
  uint64_t Date = 0;            ///< In the history: the Unix time at which the next entry began.
  int64_t FadePoint = 0;        ///< Only carried by the state file; a channel works out its own.
  double OutputCorrection = 0;  ///< dB.
  double IntroLevel = 0;        ///< dB.
  std::string BlockName;        ///< The container that it came from; empty in the rotation.
  bool Strict = false;          ///< It begins at `Start`, whatever is playing.
  bool PreFade = false;         ///< It was cut short, and ducks before its fade-out.
  int64_t BreakDue = 0;         ///< The Unix time for which its break was planned. Never stored.

  bool InBreak() const { return !BlockName.empty(); }

  /// `Time` in whole seconds.
  int64_t Seconds() const;

  /// The second of the day at which the next entry follows.
  int64_t End() const;

  bool operator==(const Playitem&) const = default;
};

using Playitemlist = std::vector<Playitem>;

/// A half second rounds down.
constexpr int64_t TenthsToSeconds(int64_t tenths) { return tenths / 10 + (tenths % 10 > 5); }

/// Brings any count of seconds into 0 .. 86399.
int64_t WrapDay(int64_t seconds);

/// From one second of the day to another by the shorter way round: -43200 .. 43199.
int64_t SecondsBetween(int64_t from, int64_t to);

/// The two halves of "Artist - Title".
struct TrackName {
  std::string artist;
  std::string title;

  bool operator==(const TrackName&) const = default;
};

/// Cuts at every '-' and keeps the first two pieces, trimmed. Without one the title is empty.
TrackName SplitName(std::string_view text);

}  // namespace vexo::core

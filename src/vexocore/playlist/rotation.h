#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "vexocore/playlist/measure.h"
#include "vexocore/playlist/random.h"
#include "vexocore/playlist/repeat_rules.h"
#include "vexocore/playlist/track_pools.h"

namespace vexo::core {

/// Walks the format and turns its slots into entries, each a random file of the slot's pool. A
/// jingle never follows a jingle. Making an entry measures its file, which is slow.
class Rotation {
 public:
  /// All four must outlive it.
  Rotation(const SettingsClass& settings, TrackPools& pools, Random& random, Logs& logs)
      : settings_(settings), pools_(pools), random_(random), logs_(logs) {}

  /// One try at the next slot, for a playlist that is built from nothing.
  std::optional<Playitem> NewOpeningItem(const Surroundings& around);

  /// The next entry for topping up the playlist; nothing when a whole round yields none.
  std::optional<Playitem> NewPlaylistItem(const Surroundings& around, std::stop_token stop = {});

  /// One try at the next music slot, for filling a gap.
  std::optional<Playitem> NewMusicItem(const Surroundings& around);

  /// The music that was played longest ago, whatever the rules say: for when they refuse it all.
  std::optional<Playitem> LeastRecentlyPlayed(const Surroundings& around,
                                              std::stop_token stop = {});

  /// The slot that the next entry is drawn from.
  int64_t Position() const { return position_; }
  void SetPosition(int64_t position) { position_ = position; }

 private:
  /// Brings the position into the format; false when that is empty.
  bool HasSlot();
  const std::string& Slot() const { return pools_.Slots()[position_]; }
  void Step();
  void FinishSlot();
  void CountRefusal();

  std::optional<Playitem> Draw(const Surroundings& around, const RepeatRule& rule,
                               Scrutiny scrutiny);
  std::optional<std::string> Pick(const std::string& slot, const RepeatRule& rule);
  std::optional<Playitem> MakeItem(const std::string& slot, const std::string& path,
                                   Scrutiny scrutiny) const;
  bool EndsWithJingle(const Surroundings& around) const;

  const SettingsClass& settings_;
  TrackPools& pools_;
  Random& random_;
  Logs& logs_;
  int64_t position_ = 0;
  int64_t counted_position_ = 0;  // Refusals count only while the position is still this one.
  int refusals_ = 0;
  int64_t slots_finished_ = 0;
};

}  // namespace vexo::core

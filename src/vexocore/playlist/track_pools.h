#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "libs/funcs/lists.h"
#include "vexocore/settings/logs.h"
#include "vexocore/settings/settings.h"

namespace vexo::core {

/// These judge a path relative to the audio folder, without regard to case.
bool IsUnderMusic(std::string_view path);
bool IsUnderJingles(std::string_view path);

/// The rotation's slots, and for each the files that have not had their turn yet: a category is
/// played through before any of its files comes round again.
class TrackPools {
 public:
  /// The settings and the logs must outlive it; the folders are read at each use.
  TrackPools(const SettingsClass& settings, Logs& logs) : settings_(settings), logs_(logs) {}

  /// Reads the format, builds the pools that are missing and counts the music.
  void PrepMusicList();

  /// Reads the format. Without one, the rotation is every music category in turn. Slots that name
  /// no category are told to the logs.
  void LoadSlots();

  /// Builds the pool of one slot, or of every slot, when it is missing or has run empty.
  void Replenish(const std::string& slot);
  void ReplenishAll();

  void Clear() { pools_.clear(); }
  void Remove(const std::string& slot, const std::string& path) { std::erase(pools_[slot], path); }

  const Stringlist& Slots() const { return slots_; }
  Stringlist Pool(const std::string& slot) const;

  /// The paths of a slot's audio files as they are on the disk; none for a slot that names neither
  /// music nor jingles.
  Stringlist Scan(const std::string& slot) const;

  /// Enough music to take over with was found at some time.
  bool HasTracks() const { return has_tracks_; }

  /// How many of the last titles played may not be repeated: what the setting asks for, but at most
  /// three quarters of the smallest category.
  int64_t RepeatWindow() const { return std::min(settings_.SilTracksRepeat, widest_window_); }

 private:
  const SettingsClass& settings_;
  Logs& logs_;
  Stringlist slots_;
  std::map<std::string, Stringlist> pools_;
  bool has_tracks_ = false;
  int64_t widest_window_ = 0;
};

}  // namespace vexo::core

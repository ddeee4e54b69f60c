#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>

#include "libs/funcs/clock.h"
#include "vexocore/playlist/breaks.h"
#include "vexocore/playlist/rotation.h"

namespace vexo::core {

/// What lies between now and the playlist: the entries that are in the player's channels.
struct Lineup {
  Playitemlist items;     ///< In playing order.
  bool on_air = false;    ///< The first of them has been started.
  int64_t end = 0;        ///< The second of the day at which the playlist takes over from them.
  int64_t aired_due = 0;  ///< `BreakDue` of the break that was begun last.
};

/// Owns the playlist, the entries that no channel has loaded yet: keeps it filled from the
/// rotation, with the breaks in their places. For one thread at a time; most calls measure files.
class Planner {
 public:
  /// The settings, the clock and the logs must outlive it; the settings may change between calls.
  Planner(const SettingsClass& settings, const Clock& clock, Logs& logs, uint64_t seed);

  /// Makes the first playlist, which begins with `restored` after an engine restart.
  void StartUp(const std::optional<Playitemlist>& restored);

  /// Takes the first entry out.
  std::optional<Playitem> Pop();

  /// Takes the last entry with this file out.
  void Remove(const std::string& track);

  bool NeedsRefill() const;

  /// Adds an entry, and the breaks that this brings into reach. Returns whether there were any.
  bool Refill(const Lineup& lineup, std::stop_token stop = {});

  /// Times the playlist anew, and fits it to its strict breaks.
  void Resync(const Lineup& lineup);

  /// For when the planned times have lost their meaning: puts the `recalled` entries back in front,
  /// takes out every break that has not begun, and plans the breaks from now.
  void ReplanBreaks(const Lineup& lineup, const Playitemlist& recalled);

  /// Keeps the first entry, and makes the pools and the rest of the playlist anew.
  void ChangeFormat(const Lineup& lineup);

  /// Writes an entry to the history. A history that cannot be written is told once, and again
  /// only after it has been written in between.
  void NotePlayed(const Playitem& item);

  void PrepMusicList() { pools_.PrepMusicList(); }
  void RescanFormat() { pools_.LoadSlots(); }
  void ReloadContainers() { breaks_.Reload(); }
  bool HasTracks() const { return pools_.HasTracks(); }

  /// The position in the rotation.
  int64_t FrmtCnt() const { return rotation_.Position(); }
  void SetFrmtCnt(int64_t position) { rotation_.SetPosition(position); }

  /// The lineup, followed by the playlist.
  Playitemlist ShowList(const Lineup& lineup) const;

 private:
  Surroundings Around(const Lineup& lineup, const Playitemlist& planned) const;
  void FillUpTo(size_t size, const Lineup& lineup);
  void ResetBreaks(const Lineup& lineup);

  const SettingsClass& settings_;
  const Clock& clock_;
  Logs& logs_;
  Random random_;
  TrackPools pools_;
  Rotation rotation_;
  BreakSchedule breaks_;
  Playitemlist playlist_;
  bool history_fails_ = false;
};

}  // namespace vexo::core

#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "libs/funcs/clock.h"
#include "vexocore/player/player.h"
#include "vexocore/playlist/planner.h"

namespace vexo::core {

/// The channels in their playing order: the entry on air, and the queue of entries that are loaded
/// and wait for their turn. The loop starts and stops them while the planner loads them; its lock
/// is never held while a file is opened.
class Deck {
 public:
  /// An entry has gone on air.
  struct Change {
    int64_t tenths = 0;                ///< Up to its fade point.
    std::optional<Playitem> finished;  ///< The one before it, dated for the history.
  };

  /// Both must outlive it.
  Deck(const MPlayerlist& players, const Clock& clock) : players_(players), clock_(clock) {}

  /// Closes the channels that have ended, and tells whether any is free.
  bool HasRoom();

  /// Loads an entry behind the queue, or drops it when it cannot be played. For one thread at a
  /// time.
  void Load(const Playitem& item);

  /// Makes the head of the queue go on where it stood, provided that it is `track`. Returns false
  /// when the queue is empty.
  bool Resume(const std::string& track, int64_t rest_tenths);

  /// Starts the head of the queue if its moment has come: at once when nothing is on air, a strict
  /// entry at its time, any other when the entry on air begins to fade.
  std::optional<Change> Advance();

  /// Silences and empties every channel.
  void Stop();

  /// Empties the waiting channels and returns their entries.
  Playitemlist Recall();

  /// Empties the waiting channels that hold a break, but for the rest of the one on air.
  void DropBreaks();

  /// Empties the waiting channels that hold this file; false when none does.
  bool Drop(const std::string& track);

  /// The entries with their start times as of now.
  Lineup Survey() const;

  bool IsPlaying() const;

 private:
  struct Slot {
    Player* player = nullptr;  // On air: null once the channel has ended and was closed.
    Playitem item;
    std::optional<int64_t> rest_tenths;
  };

  bool HeadIsDue();
  Player* FreePlayer() const;
  bool DropWaiting(const std::function<bool(const Playitem&)>& unwanted);

  const MPlayerlist& players_;
  const Clock& clock_;
  mutable std::mutex mutex_;
  std::deque<Slot> waiting_;
  std::optional<Slot> on_air_;
  std::vector<Player*> sounding_;  // The one on air, and those that fade out beneath it.
  std::chrono::steady_clock::time_point on_air_ends_;
  int64_t aired_due_ = 0;
};

}  // namespace vexo::core

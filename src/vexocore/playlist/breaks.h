#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "libs/funcs/clock.h"
#include "vexocore/playlist/container.h"
#include "vexocore/playlist/playitem.h"
#include "vexocore/playlist/random.h"

namespace vexo::core {

/// A container with only the messages that may play at `time`, each `Track` now the path of its
/// audio file. Empty when the container's file cannot be read. Damaged files are told to `logs`,
/// when given.
Container LoadContainer(const SettingsClass& settings, const std::string& name,
                        const LocalTime& time, Logs* logs = nullptr);

/// The entries of a loaded container, measured and chained from `start`, a second of the day. The
/// first entry of a strict container is strict. Jingles alone make no break.
Playitemlist ProcessContainer(const SettingsClass& settings, const Container& container,
                              int64_t start, Random& random, Logs* logs = nullptr);

/// Knows when each active container is due next, and puts its breaks into the playlist. Due times
/// are Unix times, so that neither midnight nor hours of standby can confuse them.
class BreakSchedule {
 public:
  /// All four must outlive it.
  BreakSchedule(const SettingsClass& settings, const Clock& clock, Random& random, Logs& logs)
      : settings_(settings), clock_(clock), random_(random), logs_(logs) {}

  /// Reads the containers and makes each due at its next time from the current minute on, leaving
  /// out the breaks up to `planned_until`, which are taken care of.
  void Reset(int64_t planned_until = 0);

  /// Reads the containers. Those that stay keep their hour; new ones begin with the next hour.
  void Reload();

  /// The due time nearest to a break entry's `Start`, for one that comes from the state file.
  int64_t DueTimeOf(const Playitem& item) const;

  /// Times the list from `start` and inserts the breaks that fall due before it ends. Returns
  /// whether there were any. Measures their files, which is slow.
  bool InsertDue(Playitemlist& list, int64_t start);

 private:
  struct Entry {
    std::string name;
    int64_t offset = 0;  // Seconds after the full hour.
    int64_t due = 0;
  };

  std::vector<Entry> ReadEntries();
  void CatchUp();
  std::vector<Entry> TakeDue(int64_t before);
  Playitemlist MakeBlock(const std::vector<Entry>& due, int64_t carrier_begin, int utc_offset);

  const SettingsClass& settings_;
  const Clock& clock_;
  Random& random_;
  Logs& logs_;
  std::vector<Entry> entries_;
  int64_t next_reload_ = 0;
};

/// Seconds since 1970.
int64_t UnixTime(const LocalTime& time);

}  // namespace vexo::core

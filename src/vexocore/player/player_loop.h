#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <stop_token>

#include "vexocore/player/backup_player.h"
#include "vexocore/player/deck.h"
#include "vexocore/player/silence_detector.h"
#include "vexocore/playlist/planner.h"

namespace vexo::core {

/// Conducts the backup player in two ticks of 100 ms, each for a thread of its own. `Conduct` does
/// what must be on time and leaves a note of it; `Plan` follows up with what is slow. The other
/// calls are for any thread.
class PlayerLoop {
 public:
  /// The settings that the planner takes over before each piece of work.
  struct Rules {
    std::atomic<bool> double_artist = false;
    std::atomic<int64_t> tracks_repeat = 0;
    std::atomic<double> end_level_db = 0;
    std::atomic<double> end_level_jingle_db = 0;
  };

  /// The channels, the detector, the rules, the clock and the logs must outlive it.
  PlayerLoop(SettingsClass settings, const MPlayerlist& players, SilenceDetector& detector,
             const Rules& rules, const Clock& clock, Logs& logs, PlayerEvents events,
             uint64_t seed);

  /// Plans, loads the channels and resumes a saved take-over. Once, before the first tick.
  void StartUp();

  void Conduct();
  void Plan(std::stop_token stop = {});

  void SetAudioDir(const std::string& audio_dir);
  void ChangeFormat();
  void ReloadContainers();
  void Flush(const std::string& track);
  PlayerSetup State();

  /// The number of the take-over in progress; 0 in standby.
  int64_t TakeOver() const { return take_over_; }

 private:
  /// What `Conduct` did that `Plan` has yet to follow up.
  struct Notes {
    Playitemlist played;
    bool started = false;
    bool stopped = false;
    bool times_void = false;  // The breaks were planned for another time.
  };

  bool ClockWasSet();
  std::unique_lock<std::mutex> LockPlanner();
  bool FollowUp(const Notes& notes, std::stop_token stop);
  void ReplanBreaks();
  void LoadFreeChannels();
  void TellNothingToPlay(std::string_view why);
  void Show(std::unique_lock<std::mutex> planner_lock, bool timeset);

  SilenceDetector& detector_;
  const Rules& rules_;
  const Clock& clock_;
  Logs& logs_;
  const PlayerEvents events_;
  Deck deck_;
  std::atomic<bool> has_tracks_ = false;
  std::atomic<int64_t> take_over_ = 0;

  // Of `Conduct` alone.
  int64_t take_overs_ = 0;
  bool resumed_ = false;
  std::optional<std::chrono::nanoseconds> wall_offset_;

  std::mutex notes_mutex_;
  Notes notes_;

  std::mutex planner_mutex_;  // Held while files are measured. Taken before the deck's.
  SettingsClass settings_;
  Planner planner_;
  int64_t plan_ticks_ = 0;
  bool told_nothing_to_play_ = false;  // Until an entry starts.
};

}  // namespace vexo::core

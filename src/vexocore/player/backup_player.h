#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>

#include "libs/funcs/clock.h"
#include "vexocore/player/player_setup.h"
#include "vexocore/playlist/playitem.h"
#include "vexocore/settings/logs.h"
#include "vexocore/settings/settings.h"

namespace vexo::core {

/// What the backup player tells the main window. They are called with no lock held, on the player's
/// threads or the caller's own. Any may be left empty.
struct PlayerEvents {
  /// The entry on air and all that follow. With `timeset` the first has not been started just now.
  std::function<void(const Playitemlist& list, bool timeset)> ShowPlaylist;

  /// Ten times a second while the input is watched: whether it is silent.
  std::function<void(bool show)> ActivatePlaylist;

  /// An entry has started, with this long to go.
  std::function<void(int64_t tenths)> PlayerRun;
};

/// Keeps the station on air: watches the programme input and, when it stays silent, plays the
/// rotation and the hourly breaks until the programme returns.
///
/// Three threads work behind it. The loop runs the cross-fade and starts entries; the planner does
/// all that is slow, so the loop never waits for a file to be measured; the decoder feeds the
/// channels. Every method is for any thread unless it says otherwise.
class BackupPlayer {
 public:
  /// Takes the folders, the stream's format and the player's values from `settings`; restores
  /// "restart.json" when it exists; plans the first playlist and loads the channels. It measures
  /// files, so it takes a while.
  BackupPlayer(const SettingsClass& settings, const Clock& clock, Logs& logs, PlayerEvents events,
               uint64_t seed = std::random_device()());

  /// Joins the threads. The audio stream must have stopped.
  ~BackupPlayer();

  /// Starts the threads. Once, by the owner.
  void Start();

  /// In place of `Start`: does on this thread what the threads would do in 100 ms.
  void Tick();

  /// The player stands still while the audio stream does. True to begin with.
  void SetStreamOk(bool ok);

  /// For the audio thread, once for each device buffer; real-time safe. `block` holds `BufferSize`
  /// frames of raw interleaved stereo input, and is replaced by the mix of the input and the
  /// channels. Returns the largest magnitude that any channel delivered.
  double Mix(std::span<double> block) noexcept;

  // The player's commands. None waits for the planner.

  /// All of the following, from a settings record.
  void Apply(const SettingsClass& settings);
  void SetSilDetection(bool on);
  void SetSilTime(int64_t tenths);
  void SetSilInLevThld(double db);
  void SetSilEndLevel(double db);
  void SetSilEndLevelJingle(double db);
  void SetSilGainFall(double db);
  void SetSilTracksRepeat(int64_t entries);
  void SetDoubleArtist(bool on);
  void SetPlayerVolume(double db);
  void SetIntroGain(double db);

  // The configuration window's events. These wait for the planner and may measure files.

  /// Pools that were built from the old folder are played out first.
  void OnSetAudioDir(const std::string& audio_dir);

  /// Plans anew from the saved rotation, behind the entries that are loaded already.
  void OnFormatChange();

  void OnReloadContainers();

  /// Takes a file out of a waiting channel, or else out of the playlist.
  void OnFlushPlayer(const Playitem& item);

  /// The state for an engine restart; the caller adds `Showlist` and `RestTime`.
  PlayerSetup OnGetRunningPlayers();

  /// Numbers the take-overs from 1, so that each raises one alert. 0 while the programme is on air
  /// or silence detection is off.
  int64_t CurrentTakeOver() const;

  double InputGain() const;
  double PlayerGain() const;

 private:
  class Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace vexo::core

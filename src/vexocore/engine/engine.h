#pragma once

#include <memory>
#include <mutex>

#include "vexocore/downloads/job_scheduler.h"
#include "vexocore/engine/event_registry.h"

namespace vexo::core {

/// The station behind the windows: the sound card, the chain, the backup player, the download jobs
/// and the silence alert. One lives as long as the program; it can be started and stopped any
/// number of times, and each start builds the audio path anew. For any thread.
class Engine {
 public:
  /// Registers the engine's handlers in `events`.
  Engine(const Clock& clock, Logs& logs, JobStore& jobs, EventRegistry& events);
  ~Engine() { Stop(); }

  /// Starts from the settings handed over last, and returns when the audio runs with the settings
  /// applied whole as they stand once the new stream runs, or with the text for the operator. It
  /// measures the first playlist's files, so it is no call for the UI thread.
  Result<> Start();
  /// Hands `settings` over first: for a caller that hands over nothing else.
  Result<> Start(const SettingsClass& settings);

  /// Fades out, closes the stream and joins the timers; waits for a start that is under way.
  /// Returns whether the engine was running.
  bool Stop();

  /// Hands over a copy of the settings, which the jobs, the alerts, the next start and the next
  /// stream restart read. It sends no command: the running chain takes only what commands carry.
  void SetSettings(const SettingsClass& settings);

  /// Hands `settings` over and, when they differ from what the last start applied, applies them
  /// whole, with the backup player's "check double artist" and "min. repeat cycle" besides: for
  /// the end of a start, before the commands open again, so that a change handed over after the
  /// start read the settings reaches the air too.
  void CatchUp(const SettingsClass& settings);

 private:
  class AudioServer;

  void RegisterHandlers();
  std::shared_ptr<AudioServer> Running() const;
  /// Applies `settings` whole, and the player's two rules that differ, unless the chain was last
  /// given them whole. Hold `commanding_`.
  void ApplyChanged(AudioServer& server, const SettingsClass& settings);
  SettingsClass Settings() const;
  MailSink SendMail() const;

  const Clock& clock_;
  Logs& logs_;
  EventRegistry& events_;
  JobScheduler scheduler_;

  std::mutex switching_;   // Held for a whole start or stop.
  std::mutex commanding_;  // Keeps a full apply from undoing a command that overtakes it.
  SettingsClass applied_;  // What the chain was last given whole; guarded by `commanding_`.

  mutable std::mutex mutex_;  // Guards the next two.
  SettingsClass settings_;
  std::shared_ptr<AudioServer> server_;
};

}  // namespace vexo::core

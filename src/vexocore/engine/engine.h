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

  /// Returns when the audio runs with all of `settings` applied, or with the text for the operator.
  /// It measures the first playlist's files, so it is no call for the UI thread.
  Result<> Start(const SettingsClass& settings);

  /// Fades out, closes the stream and joins the timers; waits for a start that is under way.
  /// Returns whether the engine was running.
  bool Stop();

  /// Hands over the settings for the jobs, the alerts and the next stream restart. Every command
  /// does so too; this is for those that have no command, such as the mail server.
  void SetSettings(const SettingsClass& settings);

 private:
  class AudioServer;

  void RegisterHandlers();
  std::shared_ptr<AudioServer> Running() const;
  SettingsClass Settings() const;
  MailSink SendMail() const;

  const Clock& clock_;
  Logs& logs_;
  EventRegistry& events_;
  JobScheduler scheduler_;

  std::mutex switching_;   // Held for a whole start or stop.
  std::mutex commanding_;  // Keeps a full apply from undoing a command that overtakes it.

  mutable std::mutex mutex_;  // Guards the next two.
  SettingsClass settings_;
  std::shared_ptr<AudioServer> server_;
};

}  // namespace vexo::core

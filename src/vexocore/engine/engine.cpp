#include "vexocore/engine/engine.h"

#include <list>

#include "libs/funcs/files.h"
#include "libs/funcs/timer.h"
#include "vexocore/chain/chain.h"
#include "vexocore/engine/guarded_stream.h"
#include "vexocore/mail/silence_alert.h"
#include "vexocore/player/backup_player.h"

namespace vexo::core {
namespace {

using namespace std::chrono_literals;

/// Plugs the backup player into the chain.
class PlayerPlug final : public PlayerPort {
 public:
  explicit PlayerPlug(BackupPlayer& player) : player_(player) {}

  double Mix(std::span<double> buffer) noexcept override { return player_.Mix(buffer); }
  void SetSilDetection(bool on) override { player_.SetSilDetection(on); }
  void SetSilTime(int64_t tenths) override { player_.SetSilTime(tenths); }
  void SetSilInLevThld(double db) override { player_.SetSilInLevThld(db); }
  void SetSilEndLevel(double db) override { player_.SetSilEndLevel(db); }
  void SetSilEndLevelJingle(double db) override { player_.SetSilEndLevelJingle(db); }
  void SetSilGainFall(double db) override { player_.SetSilGainFall(db); }
  void SetSilTracksRepeat(int64_t entries) override { player_.SetSilTracksRepeat(entries); }
  void SetDoubleArtist(bool on) override { player_.SetDoubleArtist(on); }
  void SetPlayerVolume(double db) override { player_.SetPlayerVolume(db); }
  void SetIntroGain(double db) override { player_.SetIntroGain(db); }

 private:
  BackupPlayer& player_;
};

PlayerEvents Relay(EventRegistry& events) {
  return {[&events](const Playitemlist& list, bool timeset) {
            events.showPlaylist.Fire(list, timeset);
          },
          [&events](bool show) { events.activatePlaylist.Fire(show); },
          [&events](int64_t tenths) { events.playerRun.Fire(tenths); }};
}

}  // namespace

/// One run of the engine, from its start to its stop.
class Engine::AudioServer {
 public:
  /// The settings' rate and buffer size must be ones that the chain takes.
  AudioServer(Engine& engine, const SettingsClass& settings)
      : player(settings, engine.clock_, engine.logs_, Relay(engine.events_)),
        plug(player),
        chain(*Chain::Make(settings, engine.clock_, plug)),
        stream(settings, static_cast<int>(settings.BufferSize), engine.logs_,
               [this](auto input, auto output) { chain->Process(input, output); }),
        engine_(engine),
        alert_(engine.clock_, engine.SendMail()) {}

  Result<> Start() {
    if (Result<> started = stream.Start(); !started) return started;
    chain->SetOutputDelay(stream.OutputDelay());
    player.Start();

    WhileOnAir(100ms, [this](auto) { engine_.events_.leveltick.Fire(chain->meterTick()); });
    WhileOnAir(400ms, [this](auto) { engine_.events_.preshigh.Fire(chain->presenceClipTick()); });
    WhileOnAir(500ms, [this](auto) { chain->limiterReleaseTick(); });
    WhileOnAir(1s, [this](auto) {
      chain->levelReleaseTick();
      chain->LogFaults(engine_.logs_);
    });
    // These two count their pauses on the station's clock, as the jobs' plans and retries do.
    WhileOnAirByClock(JobScheduler::kPeriod, [this](std::stop_token stop) {
      engine_.scheduler_.Tick(engine_.Settings(), stop);
    });
    WhileOnAirByClock(SilenceAlert::kPeriod,
                      [this](auto) { alert_.Tick(engine_.Settings(), player.CurrentTakeOver()); });
    timers_.emplace_back(GuardedStream::kGuardPeriod,
                         [this](auto) { FollowStream(stream.PlayoutGuardTick()); });
    return {};
  }

  void Stop() {
    for (RepeatingTimer& timer : timers_) timer.RequestStop();
    for (int step = 0; step < Chain::kFadeOutSteps; ++step) {
      chain->FadeOutStep();
      Delay(10ms);
    }
    Delay(stream.QueuedAudio());  // So that the card plays the last step too.
    stream.Close();
    timers_.clear();
  }

  /// The player stands still while there is no stream, and a new stream gets the settings anew.
  void FollowStream(bool restarted) {
    player.SetStreamOk(stream.StreamOk());
    if (!restarted) return;
    chain->SetOutputDelay(stream.OutputDelay());
    const std::lock_guard lock(engine_.commanding_);
    engine_.applied_ = engine_.Settings();
    chain->setStreamVariables(engine_.applied_);
  }

  // Each is used by those below it, and so outlives them.
  BackupPlayer player;
  PlayerPlug plug;
  const std::unique_ptr<Chain> chain;
  GuardedStream stream;

 private:
  void WhileOnAir(std::chrono::milliseconds period, RepeatingTimer::Task task) {
    timers_.emplace_back(period, OnAirOnly(std::move(task)));
  }
  void WhileOnAirByClock(std::chrono::seconds period, RepeatingTimer::Task task) {
    timers_.emplace_back(engine_.clock_, period, OnAirOnly(std::move(task)));
  }
  RepeatingTimer::Task OnAirOnly(RepeatingTimer::Task task) {
    return [this, task = std::move(task)](std::stop_token stop) {
      if (stream.StreamOk()) task(stop);
    };
  }

  Engine& engine_;
  SilenceAlert alert_;
  std::list<RepeatingTimer> timers_;
};

Engine::Engine(const Clock& clock, Logs& logs, JobStore& jobs, EventRegistry& events)
    : clock_(clock), logs_(logs), events_(events), scheduler_(jobs, {clock, logs, SendMail()}) {
  RegisterHandlers();
}

Result<> Engine::Start(const SettingsClass& settings) {
  SetSettings(settings);
  return Start();
}

Result<> Engine::Start() {
  std::unique_lock switching(switching_);
  if (Running()) return Fail("the engine is running already");
  const SettingsClass settings = Settings();
  scheduler_.OnReloadJobs();

  Result<> started = Chain::FramesToRead(settings).and_then([&](int frames) -> Result<> {
    SettingsClass in_whole_blocks = settings;
    in_whole_blocks.BufferSize = frames;
    auto server = std::make_shared<AudioServer>(*this, in_whole_blocks);
    if (Result<> running = server->Start(); !running) return running;

    const std::lock_guard commanding(commanding_);
    applied_ = settings;
    ApplyChanged(*server, Settings());  // What was changed during the start.
    const std::lock_guard lock(mutex_);
    server_ = std::move(server);
    return {};
  });
  switching.unlock();
  if (!started) events_.initstring.Fire(started.error());
  return started;
}

bool Engine::Stop() {
  const std::lock_guard switching(switching_);
  std::unique_lock lock(mutex_);
  const std::shared_ptr<AudioServer> server = std::exchange(server_, nullptr);
  lock.unlock();
  if (server) server->Stop();
  return server != nullptr;
}

void Engine::SetSettings(const SettingsClass& settings) {
  const std::lock_guard lock(mutex_);
  settings_ = settings;
}

void Engine::CatchUp(const SettingsClass& settings) {
  SetSettings(settings);
  const auto server = Running();
  if (!server) return;
  const std::lock_guard commanding(commanding_);
  ApplyChanged(*server, settings);
}

void Engine::ApplyChanged(AudioServer& server, const SettingsClass& settings) {
  if (settings == applied_) return;
  server.chain->setStreamVariables(settings);
  // The whole record leaves the player's two playlist rules, which only their own commands carry;
  // a player made from `applied_` has those values.
  if (settings.DoubleArtist != applied_.DoubleArtist) {
    server.player.SetDoubleArtist(settings.DoubleArtist);
  }
  if (settings.SilTracksRepeat != applied_.SilTracksRepeat) {
    server.player.SetSilTracksRepeat(settings.SilTracksRepeat);
  }
  applied_ = settings;
}

void Engine::RegisterHandlers() {
  const auto to_player = [this]<typename... Args>(void (BackupPlayer::*handler)(Args...)) {
    return [this, handler](Args... args) {
      if (const auto server = Running()) (server->player.*handler)(args...);
    };
  };
  events_.setaudiodir.Register(to_player(&BackupPlayer::OnSetAudioDir));
  events_.formatchange.Register(to_player(&BackupPlayer::OnFormatChange));
  events_.flushPlayer.Register(to_player(&BackupPlayer::OnFlushPlayer));
  events_.reloadContainers.Register(to_player(&BackupPlayer::OnReloadContainers));
  events_.reloadJobs.Register([this] { scheduler_.OnReloadJobs(); });
  events_.stopcore.Register([this] { return Stop(); });

  events_.sendsettings.Register([this](const SndSignal& signal) {
    const std::lock_guard commanding(commanding_);
    SetSettings(signal);
    if (const auto server = Running()) server->chain->Send(signal);
  });
  events_.getRunningPlayers.Register([this] {
    const auto server = Running();
    return server ? server->player.OnGetRunningPlayers() : PlayerSetup();
  });
  events_.restartAudio.Register([this]() -> std::string {
    const auto server = Running();
    if (!server) return "the engine is not running";
    const Result<> restarted = server->stream.RestartAudio();
    server->FollowStream(restarted.has_value());
    return restarted ? "READY" : restarted.error();
  });
  events_.savedvalues.Register([this] {
    const auto server = Running();
    if (!server) return;
    const std::string lines = Join(server->chain->SavedValues(), "\n");
    if (!SaveFile(logs_.PathOf("savedvalues.txt"), lines)) std::puts(lines.c_str());
  });
}

std::shared_ptr<Engine::AudioServer> Engine::Running() const {
  const std::lock_guard lock(mutex_);
  return server_;
}

SettingsClass Engine::Settings() const {
  const std::lock_guard lock(mutex_);
  return settings_;
}

MailSink Engine::SendMail() const {
  return [&events = events_](const EmailVars& mail) { events.sendmail.Fire(mail); };
}

}  // namespace vexo::core

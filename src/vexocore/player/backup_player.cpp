#include "vexocore/player/backup_player.h"

#include <cmath>

#include "libs/funcs/numbers.h"
#include "libs/funcs/timer.h"
#include "vexocore/player/decoder_thread.h"
#include "vexocore/player/player_loop.h"

namespace vexo::core {
namespace {

constexpr std::chrono::milliseconds kTick(100);
constexpr int kPrefadeTenths = 50;

MPlayerlist MakePlayers(const SettingsClass& settings, Logs& logs) {
  MPlayerlist players;
  for (int channel = 0; channel < settings.NrOfChan; ++channel) {
    players.push_back(std::make_unique<Player>(channel, FloatToInt<int>(settings.Srate),
                                               settings.BufferSize, settings.ResamplerQuality,
                                               kPrefadeTenths, logs));
  }
  return players;
}

/// A gain on its way through one block. The cross-fade moves in steps, which would click.
class GainRamp {
 public:
  /// Leads from `gain` to `target`, and leaves `gain` there for the next block.
  GainRamp(double& gain, double target, size_t frames) noexcept
      : from_(std::exchange(gain, target)),
        slope_((target - from_) / std::max<size_t>(frames, 1)) {}

  double At(size_t frame) const noexcept { return from_ + slope_ * (frame + 1); }

 private:
  double from_;
  double slope_;
};

}  // namespace

class BackupPlayer::Parts {
 public:
  Parts(const SettingsClass& settings, const Clock& clock, Logs& logs, PlayerEvents events,
        uint64_t seed)
      : players(MakePlayers(settings, logs)),
        loop(settings, players, detector, rules, clock, logs, std::move(events), seed) {}

  const MPlayerlist players;
  SilenceDetector detector;
  PlayerLoop::Rules rules;
  PlayerLoop loop;
  std::atomic<bool> stream_ok = true;

  // Of the audio thread: the gains at the end of the last block.
  double input_gain = 1;
  double player_gain = 0;

  // Last, so that they are joined before what they use is gone.
  std::optional<DecoderThread> decoder;
  std::optional<RepeatingTimer> conductor;
  std::optional<RepeatingTimer> planner;
};

BackupPlayer::BackupPlayer(const SettingsClass& settings, const Clock& clock, Logs& logs,
                           PlayerEvents events, uint64_t seed)
    : parts_(std::make_unique<Parts>(settings, clock, logs, std::move(events), seed)) {
  Apply(settings);
  parts_->loop.StartUp();
  parts_->input_gain = InputGain();
  parts_->player_gain = PlayerGain();
}

BackupPlayer::~BackupPlayer() = default;

void BackupPlayer::Start() {
  Parts& parts = *parts_;
  parts.decoder.emplace(parts.players);
  parts.conductor.emplace(kTick, [&parts](std::stop_token) {
    if (parts.stream_ok) parts.loop.Conduct();
  });
  parts.planner.emplace(kTick, [&parts](std::stop_token stop) {
    if (parts.stream_ok) parts.loop.Plan(stop);
  });
}

void BackupPlayer::Tick() {
  if (!parts_->stream_ok) return;
  parts_->loop.Conduct();
  parts_->loop.Plan();
  for (const auto& player : parts_->players) player->DecodeAhead();
}

void BackupPlayer::SetStreamOk(bool ok) { parts_->stream_ok = ok; }

double BackupPlayer::Mix(std::span<double> block) noexcept {
  const GainRamp input_gain(parts_->input_gain, InputGain(), block.size() / 2);
  const GainRamp player_gain(parts_->player_gain, PlayerGain(), block.size() / 2);

  double input_peak = 0;
  for (size_t i = 0; i < block.size(); ++i) {
    input_peak = std::max(input_peak, std::abs(block[i]));
    block[i] *= input_gain.At(i / 2);
  }
  parts_->detector.NotePeak(input_peak);

  double player_peak = 0;
  for (const auto& player : parts_->players) {
    if (!player->IsPlaying()) continue;
    const std::span<const double> chunk = player->GetChunk();
    for (size_t i = 0, size = std::min(block.size(), chunk.size()); i < size; ++i) {
      player_peak = std::max(player_peak, std::abs(chunk[i]));
      block[i] += chunk[i] * player_gain.At(i / 2);
    }
  }
  return player_peak;
}

void BackupPlayer::Apply(const SettingsClass& settings) {
  SetSilTime(settings.SilTime);
  SetSilInLevThld(settings.SilInLevThld);
  SetSilDetection(settings.SilDetectionOn);
  SetSilEndLevel(settings.SilEndLevel);
  SetSilEndLevelJingle(settings.SilEndLevelJingle);
  SetSilGainFall(settings.SilGainFall);
  SetSilTracksRepeat(settings.SilTracksRepeat);
  SetDoubleArtist(settings.DoubleArtist);
  SetPlayerVolume(settings.PlayerVolume);
  SetIntroGain(settings.IntroGain);
}

void BackupPlayer::SetSilDetection(bool on) { parts_->detector.SetEnabled(on); }
void BackupPlayer::SetSilTime(int64_t tenths) { parts_->detector.SetTime(tenths); }
void BackupPlayer::SetSilInLevThld(double db) { parts_->detector.SetThreshold(db); }
void BackupPlayer::SetSilEndLevel(double db) { parts_->rules.end_level_db = db; }
void BackupPlayer::SetSilEndLevelJingle(double db) { parts_->rules.end_level_jingle_db = db; }
void BackupPlayer::SetSilTracksRepeat(int64_t entries) { parts_->rules.tracks_repeat = entries; }
void BackupPlayer::SetDoubleArtist(bool on) { parts_->rules.double_artist = on; }

void BackupPlayer::SetSilGainFall(double db) {
  for (const auto& player : parts_->players) player->SetGainFall(db);
}

void BackupPlayer::SetPlayerVolume(double db) {
  for (const auto& player : parts_->players) player->SetVolume(db);
}

void BackupPlayer::SetIntroGain(double db) {
  for (const auto& player : parts_->players) player->SetIntroGain(db);
}

void BackupPlayer::OnSetAudioDir(const std::string& audio_dir) {
  parts_->loop.SetAudioDir(audio_dir);
}

void BackupPlayer::OnFormatChange() { parts_->loop.ChangeFormat(); }
void BackupPlayer::OnReloadContainers() { parts_->loop.ReloadContainers(); }
void BackupPlayer::OnFlushPlayer(const Playitem& item) { parts_->loop.Flush(item.Track); }
PlayerSetup BackupPlayer::OnGetRunningPlayers() { return parts_->loop.State(); }

int64_t BackupPlayer::CurrentTakeOver() const {
  return parts_->detector.Enabled() ? parts_->loop.TakeOver() : 0;
}

double BackupPlayer::InputGain() const { return parts_->detector.InputGain(); }
double BackupPlayer::PlayerGain() const { return parts_->detector.PlayerGain(); }

}  // namespace vexo::core

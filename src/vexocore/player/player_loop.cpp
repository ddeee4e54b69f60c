#include "vexocore/player/player_loop.h"

namespace vexo::core {
namespace {

constexpr int64_t kRefillTicks = 10;
constexpr int64_t kRescanTicks = 1800;

/// A smaller correction of the clock is absorbed like any other drift.
constexpr std::chrono::seconds kClockStep(3);

template <typename... Args>
void Fire(const auto& event, const Args&... args) {
  if (event) event(args...);
}

}  // namespace

PlayerLoop::PlayerLoop(SettingsClass settings, const MPlayerlist& players,
                       SilenceDetector& detector, const Rules& rules, const Clock& clock,
                       Logs& logs, PlayerEvents events, uint64_t seed)
    : detector_(detector),
      rules_(rules),
      clock_(clock),
      logs_(logs),
      events_(std::move(events)),
      deck_(players, clock),
      settings_(std::move(settings)),
      planner_(settings_, clock, logs, seed) {}

void PlayerLoop::StartUp() {
  auto lock = LockPlanner();
  const auto saved = LoadPlayerSetup(settings_.FormatDir, &logs_);
  planner_.StartUp(saved ? std::optional(saved->Showlist) : std::nullopt);
  has_tracks_ = planner_.HasTracks();
  LoadFreeChannels();
  if (!saved) return Show(std::move(lock), true);
  if (!saved->Restart || !saved->SilDetection) return;

  planner_.SetFrmtCnt(saved->FrmtCnt);
  // The input is muted only when there is something to put in its place.
  const std::string track = saved->Showlist.empty() ? "" : saved->Showlist.front().Track;
  resumed_ = detector_.Enabled() && has_tracks_ && deck_.Resume(track, saved->RestTime);
  if (resumed_) detector_.Resume();
}

void PlayerLoop::Conduct() {
  const std::optional<bool> silent = detector_.Tick(has_tracks_);
  const bool running = detector_.PlayersRun();
  const bool resumed = std::exchange(resumed_, false);
  const bool took_over = running && take_over_ == 0;
  const bool stopped = !running && take_over_ != 0;
  const bool times_void = ClockWasSet() || took_over;

  if (took_over) take_over_ = ++take_overs_;
  if (stopped) {
    take_over_ = 0;
    deck_.Stop();
  }
  if (times_void && !resumed) deck_.DropBreaks();
  const auto change = running ? deck_.Advance() : std::nullopt;
  {
    const std::lock_guard lock(notes_mutex_);
    if (change && change->finished) notes_.played.push_back(*change->finished);
    notes_.started |= change.has_value();
    notes_.stopped |= stopped;
    notes_.times_void |= times_void;
  }
  if (silent) Fire(events_.ActivatePlaylist, *silent);
  if (change) Fire(events_.PlayerRun, change->tenths);
}

void PlayerLoop::Plan(std::stop_token stop) {
  auto lock = LockPlanner();
  std::unique_lock notes_lock(notes_mutex_);
  const Notes notes = std::exchange(notes_, {});
  notes_lock.unlock();
  if (FollowUp(notes, stop)) Show(std::move(lock), false);
}

void PlayerLoop::SetAudioDir(const std::string& audio_dir) {
  const auto lock = LockPlanner();
  settings_.SetAudioDir(audio_dir);
  planner_.PrepMusicList();
  has_tracks_ = planner_.HasTracks();
}

void PlayerLoop::ChangeFormat() {
  auto lock = LockPlanner();
  if (take_over_ == 0) ReplanBreaks();  // After hours of standby their times are far off.
  LoadFreeChannels();
  planner_.ChangeFormat(deck_.Survey());
  has_tracks_ = planner_.HasTracks();
  Show(std::move(lock), true);
}

void PlayerLoop::ReloadContainers() {
  const auto lock = LockPlanner();
  planner_.ReloadContainers();
}

void PlayerLoop::Flush(const std::string& track) {
  auto lock = LockPlanner();
  if (!deck_.Drop(track)) planner_.Remove(track);
  LoadFreeChannels();
  Show(std::move(lock), false);
}

PlayerSetup PlayerLoop::State() {
  const auto lock = LockPlanner();
  if (!detector_.Enabled()) return {.FrmtCnt = planner_.FrmtCnt()};
  const bool running = detector_.PlayersRun();
  return {.FrmtCnt = planner_.FrmtCnt(),
          .PlayersRun = running,
          .Restart = deck_.IsPlaying(),
          .SilDetection = true,
          .CloseInput = running};
}

/// By the operator, by a time server or by summer time.
bool PlayerLoop::ClockWasSet() {
  const auto now = clock_.Now();
  const std::chrono::seconds zone(clock_.ToLocal(now).utc_offset_seconds);
  const auto offset = now.time_since_epoch() + zone - clock_.Steady().time_since_epoch();
  const auto step = offset - std::exchange(wall_offset_, offset).value_or(offset);
  return std::chrono::abs(step) >= kClockStep;
}

std::unique_lock<std::mutex> PlayerLoop::LockPlanner() {
  std::unique_lock lock(planner_mutex_);
  settings_.DoubleArtist = rules_.double_artist;
  settings_.SilTracksRepeat = rules_.tracks_repeat;
  settings_.SilEndLevel = rules_.end_level_db;
  settings_.SilEndLevelJingle = rules_.end_level_jingle_db;
  return lock;
}

/// Returns whether the list of a take-over has changed.
bool PlayerLoop::FollowUp(const Notes& notes, std::stop_token stop) {
  for (const Playitem& item : notes.played) planner_.NotePlayed(item);
  if (notes.started) told_nothing_to_play_ = false;
  if (notes.stopped) planner_.SetFrmtCnt(0);
  const bool running = take_over_ != 0;
  if (!has_tracks_ && detector_.Enabled()) {
    TellNothingToPlay("its rotation finds too few music files, so a silent input stays silent");
  }
  if (!has_tracks_ || !(running || detector_.Enabled())) return false;

  ++plan_ticks_;
  if (plan_ticks_ % kRescanTicks == 0) planner_.RescanFormat();
  if (notes.times_void) ReplanBreaks();
  bool changed = running && (notes.started || notes.times_void);
  if (changed) planner_.Resync(deck_.Survey());
  if (!notes.times_void && plan_ticks_ % kRefillTicks != 0) return changed;

  LoadFreeChannels();
  if (planner_.NeedsRefill() && planner_.Refill(deck_.Survey(), stop) && running) {
    planner_.Resync(deck_.Survey());
    changed = true;
  }
  if (running && !deck_.IsPlaying()) {
    // Nothing but an entry that has ended.
    const Lineup lineup = deck_.Survey();
    if (planner_.ShowList(lineup).size() == size_t{lineup.on_air}) {
      TellNothingToPlay("none of the files that its rotation offers can be played");
    }
  }
  return changed;
}

/// Once, and again only after an entry has started in between.
void PlayerLoop::TellNothingToPlay(std::string_view why) {
  if (std::exchange(told_nothing_to_play_, true)) return;
  logs_.WriteLog("the backup player has nothing to play:", why);
}

/// The waiting entries go back into the playlist, so that a break can come between them.
void PlayerLoop::ReplanBreaks() {
  const Playitemlist recalled = deck_.Recall();
  planner_.ReplanBreaks(deck_.Survey(), recalled);
}

void PlayerLoop::LoadFreeChannels() {
  while (deck_.HasRoom()) {
    const auto item = planner_.Pop();
    if (!item) return;
    deck_.Load(*item);
  }
}

void PlayerLoop::Show(std::unique_lock<std::mutex> planner_lock, bool timeset) {
  const Playitemlist list = planner_.ShowList(deck_.Survey());
  planner_lock.unlock();
  Fire(events_.ShowPlaylist, list, timeset);
}

}  // namespace vexo::core

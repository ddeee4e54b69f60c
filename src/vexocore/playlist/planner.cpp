#include "vexocore/playlist/planner.h"

#include <algorithm>
#include <iterator>

#include "vexocore/playlist/history.h"
#include "vexocore/playlist/resync.h"

namespace vexo::core {
namespace {

constexpr size_t kFullPlaylist = 7;
constexpr size_t kAfterFormatChange = 6;
constexpr int kOpeningTries = 10;
constexpr int kGapTries = 4;

bool SameBreak(const Playitem& a, const Playitem& b) {
  return a.InBreak() && a.BlockName == b.BlockName && a.BreakDue == b.BreakDue;
}

void DropSecondJingles(Playitemlist& list) {
  const auto both_jingles = [](const Playitem& a, const Playitem& b) {
    return a.Type == ItemType::kJingle && b.Type == ItemType::kJingle;
  };
  list.erase(std::unique(list.begin(), list.end(), both_jingles), list.end());
}

}  // namespace

Planner::Planner(const SettingsClass& settings, const Clock& clock, Logs& logs, uint64_t seed)
    : settings_(settings),
      clock_(clock),
      logs_(logs),
      random_(seed),
      pools_(settings, logs),
      rotation_(settings, pools_, random_, logs),
      breaks_(settings, clock, random_, logs) {}

void Planner::StartUp(const std::optional<Playitemlist>& restored) {
  pools_.PrepMusicList();
  breaks_.Reset();
  Lineup lineup = {.end = clock_.Local().SecondOfDay()};
  if (restored && !restored->empty()) {
    playlist_ = *restored;
    lineup.end = playlist_.front().Start;
    for (Playitem& item : playlist_) item.BreakDue = item.InBreak() ? breaks_.DueTimeOf(item) : 0;
    ResetBreaks(lineup);
  }
  FillUpTo(kFullPlaylist, lineup);
  breaks_.InsertDue(playlist_, lineup.end);
  if (restored) return;

  // Nothing is on air yet, so nothing is cut to fit; a take-over plans the breaks for good.
  for (Playitem& item : playlist_) item.Strict = false;
  Resync(lineup);
}

std::optional<Playitem> Planner::Pop() { return vexo::Pop(playlist_, 0); }

void Planner::Remove(const std::string& track) {
  const auto last =
      std::ranges::find(playlist_.rbegin(), playlist_.rend(), track, &Playitem::Track);
  if (last != playlist_.rend()) playlist_.erase(std::next(last).base());
}

bool Planner::NeedsRefill() const { return playlist_.size() < kFullPlaylist; }

bool Planner::Refill(const Lineup& lineup, std::stop_token stop) {
  const Surroundings around = Around(lineup, playlist_);
  auto item = rotation_.NewPlaylistItem(around, stop);
  const bool nothing_follows = playlist_.empty() && std::ssize(lineup.items) == lineup.on_air;
  if (!item && nothing_follows) item = rotation_.LeastRecentlyPlayed(around, stop);
  if (item) playlist_.push_back(std::move(*item));

  const bool found_break = breaks_.InsertDue(playlist_, lineup.end);
  DropSecondJingles(playlist_);
  return found_break;
}

void Planner::Resync(const Lineup& lineup) {
  ResyncPlaylist(playlist_, lineup.end, [&](const Playitemlist& list) {
    const Surroundings around = Around(lineup, list);
    for (int tries = 0; tries < kGapTries; ++tries) {
      if (auto item = rotation_.NewMusicItem(around)) return item;
    }
    return rotation_.LeastRecentlyPlayed(around);  // Better a repeat than minutes of dead air.
  });
}

void Planner::ReplanBreaks(const Lineup& lineup, const Playitemlist& recalled) {
  playlist_.insert(playlist_.begin(), recalled.begin(), recalled.end());
  std::erase_if(playlist_, [&](const Playitem& item) {
    return item.InBreak() && !(lineup.on_air && SameBreak(item, lineup.items.front()));
  });
  std::ranges::for_each(playlist_, RestoreLength);
  ResetBreaks(lineup);
  breaks_.InsertDue(playlist_, lineup.end);
}

void Planner::ChangeFormat(const Lineup& lineup) {
  if (!playlist_.empty()) {
    const auto in_first_break = [&](const Playitem& item) { return SameBreak(item, playlist_[0]); };
    playlist_.erase(std::find_if_not(playlist_.begin() + 1, playlist_.end(), in_first_break),
                    playlist_.end());
    RestoreLength(playlist_[0]);
  }
  pools_.Clear();
  pools_.PrepMusicList();
  FillUpTo(kAfterFormatChange, lineup);
  ResetBreaks(lineup);  // Those that went with the old playlist are due again.
  breaks_.InsertDue(playlist_, lineup.end);
  Resync(lineup);
}

// Without the history the player forgets what it has played, and titles come back too soon.
void Planner::NotePlayed(const Playitem& item) {
  const Result<> saved = SavePlayedItem(settings_.FormatDir, item);
  if (!saved && !history_fails_) {
    logs_.WriteLog("the played-tracks history cannot be written:", saved.error());
  }
  history_fails_ = !saved;
}

Playitemlist Planner::ShowList(const Lineup& lineup) const {
  Playitemlist list = lineup.items;
  list.insert(list.end(), playlist_.begin(), playlist_.end());
  return list;
}

Surroundings Planner::Around(const Lineup& lineup, const Playitemlist& planned) const {
  return {.played = LoadPlayedMusic(settings_.FormatDir, pools_.RepeatWindow(), &logs_),
          .channels = lineup.items,
          .planned = planned,
          .double_artist = settings_.DoubleArtist};
}

void Planner::FillUpTo(size_t size, const Lineup& lineup) {
  for (int tries = 0; tries < kOpeningTries && playlist_.size() < size; ++tries) {
    auto item = rotation_.NewOpeningItem(Around(lineup, playlist_));
    if (item) playlist_.push_back(std::move(*item));
  }
}

/// Makes every break due again that is neither played nor in a list.
void Planner::ResetBreaks(const Lineup& lineup) {
  // A break is never begun this early: the clock was set back, and its time will come again.
  const int64_t far_ahead = UnixTime(clock_.Local()) + kSecondsPerHour / 4;
  int64_t planned_until = lineup.aired_due < far_ahead ? lineup.aired_due : 0;
  for (const Playitem& item : ShowList(lineup)) {
    if (item.BreakDue != lineup.aired_due) planned_until = std::max(planned_until, item.BreakDue);
  }
  breaks_.Reset(planned_until);
}

}  // namespace vexo::core

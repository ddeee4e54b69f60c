#include "vexocore/player/deck.h"

#include "libs/funcs/files.h"

namespace vexo::core {
namespace {

constexpr int64_t kShortestTenths = 6;
constexpr int64_t kPrefadeSeconds = 5;

Cue CueOf(const Playitem& item) {
  return {.Track = item.Track,
          .Time = item.Time,
          .OutputCorrection = item.OutputCorrection,
          .IntroLevel = item.IntroLevel,
          .PreFade = item.PreFade,
          .SlowFade = item.Type == ItemType::kJingle || item.Type == ItemType::kMsgj};
}

}  // namespace

bool Deck::HasRoom() {
  const std::lock_guard lock(mutex_);
  std::erase_if(sounding_, [&](Player* player) {
    if (!player->IsPlayed()) return false;
    player->Close();
    if (on_air_ && on_air_->player == player) on_air_->player = nullptr;
    return true;
  });
  return FreePlayer() != nullptr;
}

void Deck::Load(const Playitem& item) {
  if (item.Time < kShortestTenths || !Exist(item.Track)) return;
  std::unique_lock lock(mutex_);
  Player* const player = FreePlayer();
  lock.unlock();  // The channel is in no list, so nobody else touches it.
  if (!player || !player->Load(CueOf(item))) return;
  lock.lock();
  waiting_.push_back({player, item});
}

bool Deck::Resume(const std::string& track, int64_t rest_tenths) {
  const std::lock_guard lock(mutex_);
  if (waiting_.empty()) return false;
  if (Slot& head = waiting_.front(); head.item.Track == track) {
    head.rest_tenths = std::clamp<int64_t>(rest_tenths, 0, head.item.Time);
    head.player->SetRestTime(*head.rest_tenths);
  }
  return true;
}

std::optional<Deck::Change> Deck::Advance() {
  const std::lock_guard lock(mutex_);
  if (waiting_.empty() || !HeadIsDue()) return std::nullopt;

  const LocalTime now = clock_.Local();
  Change change;
  if (on_air_) {
    if (on_air_->player) on_air_->player->StartFade();  // A strict entry does not wait for it.
    change.finished = std::move(on_air_->item);
    change.finished->Date = UnixTime(now);
  }
  on_air_ = std::move(waiting_.front());
  waiting_.pop_front();
  on_air_->item.Start = now.SecondOfDay();
  on_air_->player->Play();
  sounding_.push_back(on_air_->player);
  if (on_air_->item.InBreak()) aired_due_ = on_air_->item.BreakDue;

  change.tenths = on_air_->rest_tenths.value_or(on_air_->player->FadeTenths());
  on_air_ends_ = clock_.Steady() + std::chrono::milliseconds(100 * change.tenths);
  return change;
}

void Deck::Stop() {
  const std::lock_guard lock(mutex_);
  DropWaiting([](const Playitem&) { return true; });
  for (Player* player : std::exchange(sounding_, {})) player->Close();
  on_air_.reset();
}

Playitemlist Deck::Recall() {
  const std::lock_guard lock(mutex_);
  Playitemlist items;
  for (Slot& slot : std::exchange(waiting_, {})) {
    slot.player->Close();
    items.push_back(std::move(slot.item));
  }
  return items;
}

void Deck::DropBreaks() {
  const std::lock_guard lock(mutex_);
  DropWaiting([&](const Playitem& item) {
    return item.InBreak() && !(on_air_ && on_air_->item.BreakDue == item.BreakDue);
  });
}

bool Deck::Drop(const std::string& track) {
  const std::lock_guard lock(mutex_);
  return DropWaiting([&](const Playitem& item) { return item.Track == track; });
}

Lineup Deck::Survey() const {
  const std::lock_guard lock(mutex_);
  const LocalTime now = clock_.Local();
  Lineup lineup = {
      .on_air = on_air_.has_value(), .end = now.SecondOfDay(), .aired_due = aired_due_};
  if (on_air_) {
    using namespace std::chrono;
    const auto left = std::max(on_air_ends_ - clock_.Steady(), {}) + milliseconds(now.millisecond);
    lineup.items.push_back(on_air_->item);
    lineup.end = WrapDay(lineup.end + floor<seconds>(left).count());
  }
  for (const Slot& slot : waiting_) {
    Playitem& item = lineup.items.emplace_back(slot.item);
    if (!item.Strict) item.Start = lineup.end;
    lineup.end = item.End();
  }
  return lineup;
}

bool Deck::IsPlaying() const {
  const std::lock_guard lock(mutex_);
  return std::ranges::any_of(sounding_, &Player::IsPlaying);
}

bool Deck::HeadIsDue() {
  if (!on_air_) return true;
  Player* const playing = on_air_->player;
  const Playitem& head = waiting_.front().item;
  if (!head.Strict) return !playing || playing->FadeStarted() || playing->IsPlayed();

  const int64_t wait = SecondsBetween(clock_.Local().SecondOfDay(), head.Start);
  if (playing && wait <= kPrefadeSeconds) playing->StartPrefade();
  return wait <= 0;
}

Player* Deck::FreePlayer() const {
  const auto free = std::ranges::find_if_not(players_, &Player::IsLoaded);
  return free == players_.end() ? nullptr : free->get();
}

bool Deck::DropWaiting(const std::function<bool(const Playitem&)>& unwanted) {
  return 0 < std::erase_if(waiting_, [&](const Slot& slot) {
           if (!unwanted(slot.item)) return false;
           slot.player->Close();
           return true;
         });
}

}  // namespace vexo::core

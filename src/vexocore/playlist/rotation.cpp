#include "vexocore/playlist/rotation.h"

#include <set>

#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "vexocore/playlist/history.h"

namespace vexo::core {
namespace {

constexpr int kMostRefusals = 5;

/// Also true of a category such as "Music/Jingles".
bool HoldsJingles(const std::string& slot) { return IsUnderJingles(slot + "/"); }

void Label(Playitem& item, const std::string& slot) {
  item.Format = BaseName(slot);
  item.Location = slot;
}

}  // namespace

std::optional<Playitem> Rotation::NewOpeningItem(const Surroundings& around) {
  if (!HasSlot()) return std::nullopt;
  pools_.Replenish(Slot());
  if (pools_.Pool(Slot()).empty()) Step();  // An empty category does not use up a try.
  return Draw(around, FreshListRule(around), Scrutiny::kLenient);
}

std::optional<Playitem> Rotation::NewPlaylistItem(const Surroundings& around,
                                                  std::stop_token stop) {
  if (!HasSlot()) return std::nullopt;
  pools_.ReplenishAll();
  const RepeatRule rule = RefillRule(around);
  const int64_t round_end = slots_finished_ + std::ssize(pools_.Slots());
  while (slots_finished_ < round_end && !stop.stop_requested()) {
    if (auto item = Draw(around, rule, Scrutiny::kStrict)) return item;
  }
  return std::nullopt;
}

std::optional<Playitem> Rotation::NewMusicItem(const Surroundings& around) {
  const auto is_music = [](const std::string& slot) { return slot.starts_with("Music/"); };
  if (!HasSlot() || std::ranges::none_of(pools_.Slots(), is_music)) return std::nullopt;
  while (!is_music(Slot())) Step();
  pools_.Replenish(Slot());
  auto item = Draw(around, GapRule(around), Scrutiny::kLenient);
  if (item) item->Location = DirName(item->Location);
  return item;
}

std::optional<Playitem> Rotation::LeastRecentlyPlayed(const Surroundings& around,
                                                      std::stop_token stop) {
  struct File {
    std::string slot;
    std::string path;
    int64_t age = 0;
  };
  std::vector<File> files;
  for (const std::string& slot : std::set(pools_.Slots().begin(), pools_.Slots().end())) {
    if (HoldsJingles(slot)) continue;
    for (std::string& path : pools_.Scan(slot)) files.push_back({slot, std::move(path)});
  }

  Playitemlist heard = LoadPlayedMusic(settings_.FormatDir, std::ssize(files));
  heard.insert(heard.begin(), around.channels.rbegin(), around.channels.rend());
  heard.insert(heard.begin(), around.planned.rbegin(), around.planned.rend());
  std::vector<TrackName> names;
  for (const Playitem& item : heard) names.push_back({item.Artist, item.Title});
  for (File& file : files)
    file.age = std::ranges::find(names, NameOfFile(file.path)) - names.begin();

  std::ranges::shuffle(files, random_);
  std::ranges::stable_sort(files, std::greater(), &File::age);
  for (const File& file : files) {
    if (stop.stop_requested()) break;
    pools_.Remove(file.slot, file.path);
    if (auto item = MakeItem(file.slot, file.path, Scrutiny::kStrict)) return item;
  }
  return std::nullopt;
}

bool Rotation::HasSlot() {
  if (position_ < 0 || position_ >= std::ssize(pools_.Slots())) position_ = 0;
  return !pools_.Slots().empty();
}

void Rotation::Step() { position_ = (position_ + 1) % std::ssize(pools_.Slots()); }

void Rotation::FinishSlot() {
  Step();
  counted_position_ = position_;
  refusals_ = 0;
  ++slots_finished_;
}

void Rotation::CountRefusal() {
  if (counted_position_ != position_ || ++refusals_ <= kMostRefusals) return;
  Step();
  refusals_ = 0;
}

/// Finishes the slot, unless a file could not be measured: then the slot gets another try.
std::optional<Playitem> Rotation::Draw(const Surroundings& around, const RepeatRule& rule,
                                       Scrutiny scrutiny) {
  const std::string slot = Slot();
  const auto path = HoldsJingles(slot) && EndsWithJingle(around) ? std::nullopt : Pick(slot, rule);
  if (!path) {
    // A slot that refusals have stepped onto has not had its turn, and may be the only one that
    // has anything to give.
    if (Slot() != slot) position_ = counted_position_;
    FinishSlot();
    return std::nullopt;
  }
  pools_.Remove(slot, *path);
  auto item = MakeItem(slot, *path, scrutiny);
  if (!item) return std::nullopt;
  Label(*item, Slot());  // After many refusals it stands in for the following slot.
  FinishSlot();
  return item;
}

std::optional<std::string> Rotation::Pick(const std::string& slot, const RepeatRule& rule) {
  for (Stringlist candidates = pools_.Pool(slot); !candidates.empty(); candidates.pop_back()) {
    std::swap(candidates[RandomIndex(random_, candidates.size())], candidates.back());
    const std::string& path = candidates.back();
    if (!Exist(path)) {
      pools_.Remove(slot, path);
      continue;
    }
    const Verdict verdict = rule(path);
    if (verdict == Verdict::kAccept) return path;
    if (verdict == Verdict::kRetire) pools_.Remove(slot, path);
    if (verdict != Verdict::kPassOver) CountRefusal();
  }
  return std::nullopt;
}

std::optional<Playitem> Rotation::MakeItem(const std::string& slot, const std::string& path,
                                           Scrutiny scrutiny) const {
  const bool jingle = HoldsJingles(slot);
  auto item = MeasureItem(path, jingle ? settings_.SilEndLevelJingle : settings_.SilEndLevel,
                          scrutiny, &logs_);
  if (!item) return std::nullopt;
  const TrackName name = NameOfFile(path);
  item->Artist = name.artist;
  item->Title = name.title;
  item->Type = jingle ? ItemType::kJingle : ItemType::kMusic;
  Label(*item, slot);
  return item;
}

bool Rotation::EndsWithJingle(const Surroundings& around) const {
  const Playitemlist& list = around.planned.empty() ? around.channels : around.planned;
  if (list.empty()) return false;
  const Playitem& last = list.back();
  const std::string audio_dir = JoinToSlash(settings_.AudioDir);
  return last.Type == ItemType::kJingle ||
         (last.Track.starts_with(audio_dir) && IsUnderJingles(last.Track.substr(audio_dir.size())));
}

}  // namespace vexo::core

#include "vexocore/playlist/breaks.h"

#include <map>

#include "vexocore/playlist/measure.h"
#include "vexocore/playlist/message_data.h"

namespace vexo::core {
namespace {

/// Containers that were changed on the disk are picked up once an hour, from this second on.
constexpr int64_t kReloadSecond = 41 * 60;

int64_t WrapHour(int64_t seconds) { return WrapDay(seconds) % kSecondsPerHour; }
int64_t MinuteStart(const LocalTime& time) { return UnixTime(time) - time.second; }
int64_t HourStart(const LocalTime& time) { return MinuteStart(time) - time.minute * 60; }

/// The first time at or after `from` that lies whole hours away from `anchor`.
int64_t NextHourly(int64_t anchor, int64_t from) { return from + WrapHour(anchor - from); }

/// The Unix time of a second of the day, taken to be within twelve hours of now.
int64_t UnixTimeOf(int64_t second_of_day, const LocalTime& now) {
  return UnixTime(now) + SecondsBetween(now.SecondOfDay(), second_of_day);
}

Containerdatalist ShuffleRandomEntries(Containerdatalist entries, Random& random) {
  std::map<std::string, Containerdatalist> pools;
  for (const ContainerData& entry : entries) {
    if (entry.Random) pools[entry.Type].push_back(entry);
  }
  for (ContainerData& entry : entries) {
    if (!entry.Random) continue;
    Containerdatalist& pool = pools[entry.Type];
    entry = *Pop(pool, RandomIndex(random, pool.size()));
  }
  return entries;
}

void ChainStarts(Playitemlist& list, int64_t start) {
  for (Playitem& item : list) {
    if (!item.Strict) item.Start = WrapDay(start);
    start = item.Start + item.Time / 10;
  }
}

/// Breaks that share an entry play as one, placed so that the last strict one is on time.
void ChainBackFromStrict(Playitemlist& block) {
  bool strict = false;
  for (int64_t i = std::ssize(block) - 1; i > 0; --i) {
    strict |= std::exchange(block[i].Strict, false);
    if (strict) block[i - 1].Start = WrapDay(block[i].Start - block[i - 1].Seconds());
  }
  if (strict) block.front().Strict = true;
}

/// A break that opens or closes with a jingle of its own needs none from the rotation beside it.
void DropJinglesBeside(Playitemlist& list, size_t block_begin, size_t block_end) {
  const auto drop = [&](size_t neighbour, size_t edge) {
    if (list[neighbour].Type == ItemType::kJingle && list[edge].Type == ItemType::kMsgj) {
      list.erase(list.begin() + neighbour);
    }
  };
  if (block_end < list.size()) drop(block_end, block_end - 1);
  if (block_begin > 0) drop(block_begin - 1, block_begin);
}

}  // namespace

int64_t UnixTime(const LocalTime& time) {
  return std::chrono::floor<std::chrono::seconds>(time.Moment().time_since_epoch()).count();
}

Container LoadContainer(const SettingsClass& settings, const std::string& name,
                        const LocalTime& time, Logs* logs) {
  Container container =
      GetContainer(settings.ContainerDir, name + ".con", logs).value_or(Container());
  for (ContainerData& entry : std::exchange(container.Data, {})) {
    if (!IsMessage(ItemTypeOf(entry.Type))) continue;
    const auto path = LoadMessageData(settings, entry.Track, time, logs);
    if (!path) continue;
    entry.Track = *path;
    container.Data.push_back(std::move(entry));
  }
  return container;
}

Playitemlist ProcessContainer(const SettingsClass& settings, const Container& container,
                              int64_t start, Random& random, Logs* logs) {
  const auto is_jingle = [](const auto& entry) {
    return ItemTypeOf(entry.Type) == ItemType::kMsgj;
  };
  if (std::ranges::all_of(container.Data, is_jingle)) return {};

  Playitemlist items;
  for (const ContainerData& entry : ShuffleRandomEntries(container.Data, random)) {
    auto item = MeasureItem(entry.Track, settings.SilEndLevel, Scrutiny::kStrict, logs);
    if (!item) continue;
    const TrackName name = SplitName(entry.Name);
    item->Artist = name.artist;
    item->Title = name.title;
    item->Type = ItemTypeOf(entry.Type);
    item->BlockName = container.Name;
    item->Strict = container.Strict && items.empty();
    item->Start = items.empty() ? WrapDay(start) : items.back().End();
    items.push_back(std::move(*item));
  }
  return items;
}

void BreakSchedule::Reset(int64_t planned_until) {
  const LocalTime now = clock_.Local();
  const int64_t from = std::max(MinuteStart(now), planned_until + 1);
  entries_ = ReadEntries();
  for (Entry& entry : entries_) entry.due = NextHourly(entry.due, from);
}

void BreakSchedule::Reload() {
  std::vector<Entry> fresh = ReadEntries();
  for (Entry& entry : fresh) {
    const auto known = std::ranges::find(entries_, entry.name, &Entry::name);
    if (known != entries_.end()) entry.due = known->due - known->offset + entry.offset;
  }
  entries_ = std::move(fresh);
}

int64_t BreakSchedule::DueTimeOf(const Playitem& item) const {
  const int64_t start = UnixTimeOf(item.Start, clock_.Local());
  const auto entry = std::ranges::find(entries_, item.BlockName, &Entry::name);
  return entry == entries_.end() ? start : NextHourly(entry->due, start - kSecondsPerHour / 2);
}

bool BreakSchedule::InsertDue(Playitemlist& list, int64_t start) {
  CatchUp();
  ChainStarts(list, start);
  const LocalTime now = clock_.Local();
  bool inserted = false;
  // Only as many steps as there were entries: a break may itself reach the next due time.
  for (size_t i = 0, count = list.size(); i < std::min(count, list.size()); ++i) {
    const int64_t begin = UnixTimeOf(list[i].Start, now);
    const std::vector<Entry> due = TakeDue(begin + list[i].Time / 10);
    const Playitemlist block = MakeBlock(due, begin, now.utc_offset_seconds);
    if (block.empty()) continue;

    // Behind the entry during which it is due, but never last: the rotation goes on from the end.
    const size_t position = due.front().due < begin ? i : std::min(i + 1, list.size() - 1);
    list.insert(list.begin() + position, block.begin(), block.end());
    DropJinglesBeside(list, position, position + block.size());
    ChainStarts(list, start);
    inserted = true;
  }
  return inserted;
}

/// Each is due in the next hour.
std::vector<BreakSchedule::Entry> BreakSchedule::ReadEntries() {
  const int64_t next_hour = HourStart(clock_.Local()) + kSecondsPerHour;
  next_reload_ = next_hour + kReloadSecond;
  std::vector<Entry> entries;
  for (const Container& container : GetContainers(settings_, false, &logs_)) {
    const int64_t offset = WrapHour(container.Time);
    entries.push_back({container.Name, offset, next_hour + offset});
  }
  return entries;
}

void BreakSchedule::CatchUp() {
  const LocalTime now = clock_.Local();
  if (UnixTime(now) >= next_reload_) Reload();
  for (Entry& entry : entries_) {
    if (entry.due < MinuteStart(now)) entry.due = NextHourly(entry.due, MinuteStart(now));
  }
}

std::vector<BreakSchedule::Entry> BreakSchedule::TakeDue(int64_t before) {
  std::vector<Entry> due;
  for (Entry& entry : entries_) {
    if (entry.due >= before) continue;
    due.push_back(entry);
    entry.due += kSecondsPerHour;
  }
  std::ranges::stable_sort(due, {}, &Entry::due);
  return due;
}

Playitemlist BreakSchedule::MakeBlock(const std::vector<Entry>& due, int64_t carrier_begin,
                                      int utc_offset) {
  Playitemlist block;
  for (const Entry& entry : due) {
    // The schedules are asked for the hour in which the carrying entry begins.
    const std::chrono::sys_seconds asked(std::chrono::seconds(std::min(carrier_begin, entry.due)));
    const Container container = LoadContainer(settings_, entry.name, clock_.ToLocal(asked), &logs_);
    for (Playitem& item :
         ProcessContainer(settings_, container, entry.due + utc_offset, random_, &logs_)) {
      item.BreakDue = entry.due;
      block.push_back(std::move(item));
    }
  }
  ChainBackFromStrict(block);
  return block;
}

}  // namespace vexo::core

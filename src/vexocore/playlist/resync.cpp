#include "vexocore/playlist/resync.h"

#include <algorithm>

#include "libs/funcs/clock.h"

namespace vexo::core {
namespace {

constexpr int64_t kShortestSeconds = 10;
constexpr int kFillTries = 4;

/// Fills the time from `start` up to the entry at `position`.
void FillGap(Playitemlist& list, size_t position, int64_t start, const MusicSource& new_music) {
  const auto gap = [&] { return SecondsBetween(start, list[position].Start); };
  // Breaks are hourly: a longer wait is a leftover, and not worth hours of measuring.
  if (gap() < kShortestSeconds || gap() > kSecondsPerHour) return;
  for (int failures = 0; failures < kFillTries && gap() > 0;) {
    auto item = new_music(list);
    if (!item || item->Seconds() == 0) {
      ++failures;
      continue;
    }
    item->Start = start;
    item->PreFade = item->TrackTime >= gap() * 10;
    item->Time = std::min(item->TrackTime, gap() * 10);
    start = item->End();
    list.insert(list.begin() + position++, std::move(*item));
  }
}

/// Moves the entry at `position` behind the break that follows it.
void MoveBehindBreak(Playitemlist& list, size_t position) {
  const auto moved = list.begin() + position;
  const auto strict = std::find_if(moved, list.end(), std::mem_fn(&Playitem::Strict));
  const auto behind = std::find_if_not(strict + 1, list.end(), std::mem_fn(&Playitem::InBreak));
  RestoreLength(*moved);
  std::rotate(moved, moved + 1, behind);
}

/// Makes the music at `position` last for `space` seconds, as far as it can.
void FitMusic(Playitemlist& list, size_t position, int64_t space, const MusicSource& new_music) {
  Playitem& music = list[position];
  if (space == music.Seconds()) return;
  RestoreLength(music);
  if (space >= music.Seconds()) {
    FillGap(list, position + 1, music.End(), new_music);
  } else if (space >= kShortestSeconds) {
    music.Time = space * 10;
    music.PreFade = true;
  } else {
    list[position + 1].Start = music.Start;
    list.erase(list.begin() + position);
  }
}

/// Works back from the strict entry at `next` to the nearest music, but not beyond `first`, which
/// is free to begin at `start`.
void FitBefore(Playitemlist& list, size_t first, size_t next, int64_t start,
               const MusicSource& new_music) {
  for (; next > first; --next) {
    Playitem& item = list[next - 1];
    const int64_t space = SecondsBetween(item.Start, list[next].Start);
    if (item.Type != ItemType::kMusic) {
      item.Start = WrapDay(list[next].Start - item.Seconds());
    } else if (space < 0) {
      MoveBehindBreak(list, next - 1);
    } else {
      return FitMusic(list, next - 1, space, new_music);
    }
  }
  FillGap(list, first, start, new_music);
}

size_t NextStrict(const Playitemlist& list, size_t from) {
  return std::find_if(list.begin() + from, list.end(), std::mem_fn(&Playitem::Strict)) -
         list.begin();
}

/// Times the entries from `first` up to `last` and returns where they end.
int64_t Chain(Playitemlist& list, size_t first, size_t last, int64_t start) {
  for (size_t i = first; i < last; ++i) {
    list[i].Start = start;
    start = list[i].End();
  }
  return start;
}

}  // namespace

void RestoreLength(Playitem& item) {
  item.Time = item.TrackTime;
  item.PreFade = false;
}

void ResyncPlaylist(Playitemlist& list, int64_t start, const MusicSource& new_music) {
  for (size_t first = 0; first < list.size(); ++first) {
    const size_t strict = NextStrict(list, first);
    Chain(list, first, strict, start);
    if (strict == list.size()) return;

    // What is left of an earlier break stays in one piece.
    for (; first < strict && list[first].InBreak(); ++first) start = list[first].End();
    FitBefore(list, first, strict, start, new_music);
    first = NextStrict(list, first);
    start = list[first].End();
  }
}

}  // namespace vexo::core

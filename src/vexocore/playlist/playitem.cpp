#include "vexocore/playlist/playitem.h"

#include <array>

#include "libs/funcs/clock.h"
#include "libs/funcs/text.h"

namespace vexo::core {
namespace {

constexpr std::array<std::string_view, 7> kTypeTexts = {"",     "music", "jingle", "msg",
                                                        "msgo", "msgj",  "msgm"};

}  // namespace

std::string_view ItemTypeText(ItemType type) { return kTypeTexts[static_cast<size_t>(type)]; }

ItemType ItemTypeOf(std::string_view text) {
  return static_cast<ItemType>(std::max(Find(kTypeTexts, text), 0));
}

int64_t Playitem::Seconds() const { return TenthsToSeconds(Time); }

int64_t Playitem::End() const { return WrapDay(Start + Seconds()); }

int64_t WrapDay(int64_t seconds) {
  return (seconds % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
}

int64_t SecondsBetween(int64_t from, int64_t to) {
  constexpr int64_t kHalfDay = kSecondsPerDay / 2;
  return WrapDay(to - from + kHalfDay) - kHalfDay;
}

TrackName SplitName(std::string_view text) {
  const Stringlist pieces = Split(text, "-");
  return {Trim(pieces[0]), pieces.size() > 1 ? Trim(pieces[1]) : ""};
}

}  // namespace vexo::core

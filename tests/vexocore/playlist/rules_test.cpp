#include <fmt/format.h>
#include <gmock/gmock.h>

#include "libs/funcs/text.h"
#include "vexocore/playlist/repeat_rules.h"
#include "vexocore/playlist/resync.h"

namespace vexo::core {
namespace {

Playitem Music(int64_t tenths, int64_t track_tenths = 0) {
  return {.Time = tenths, .TrackTime = std::max(tenths, track_tenths), .Type = ItemType::kMusic};
}

Playitem Jingle(int64_t tenths) { return {.Time = tenths, .Type = ItemType::kJingle}; }

Playitem Spot() { return {.Time = 100, .Type = ItemType::kMsg, .BlockName = "news"}; }

Playitem StrictSpot(int64_t start) {
  Playitem spot = Spot();
  spot.Start = start;
  spot.Strict = true;
  return spot;
}

/// "start+tenths" of each entry; '!' marks a strict one, '~' one that ducks.
std::string Describe(const Playitemlist& list) {
  Stringlist parts;
  for (const Playitem& item : list) {
    parts.push_back(fmt::format("{}+{}{}{}", item.Start, item.Time, item.Strict ? "!" : "",
                                item.PreFade ? "~" : ""));
  }
  return Join(parts, " ");
}

TEST(Resync, TheMusicIsFittedToStrictBreaks) {
  const struct {
    int64_t start;
    Playitemlist list;
    const char* expected;
  } cases[] = {
      {3600, {Music(305), Music(306), Music(10)}, "3600+305 3630+306 3661+10"},
      {0, {Music(3000), StrictSpot(200), Music(10)}, "0+2000~ 200+100! 210+10"},
      {0, {Music(1000, 1500), StrictSpot(200)}, "0+1500 150+300 180+200~ 200+100!"},
      {0, {Music(1950), StrictSpot(200)}, "0+1950 200+100!"},
      {192, {Music(3000), StrictSpot(200)}, "192+100!"},
      {0, {Music(3000), Jingle(100), StrictSpot(200)}, "0+1900~ 190+100 200+100!"},
      {0,
       {Music(3000), Music(500), Jingle(100), StrictSpot(200), Spot()},
       "0+1900~ 190+100 200+100! 210+100 220+500"},
      {86300, {Music(3000), StrictSpot(60), Music(10)}, "86300+1600~ 60+100! 70+10"},
      {160, {Spot(), StrictSpot(200)}, "160+100 170+300~ 200+100!"},
      {0,
       {Music(3000), StrictSpot(100), Music(3000), StrictSpot(200)},
       "0+1000~ 100+100! 110+900~ 200+100!"},
  };
  for (auto [start, list, expected] : cases) {
    for (int pass = 0; pass < 2; ++pass) {  // Planning again changes nothing.
      ResyncPlaylist(list, start, [](const Playitemlist&) { return Music(300); });
      EXPECT_EQ(Describe(list), expected);
    }
  }
}

TEST(Resync, AGapThatCannotBeFilledIsLeft) {
  for (const auto& offer : {std::optional<Playitem>(), std::optional(Music(4))}) {
    Playitemlist list = {Music(100), StrictSpot(200)};
    ResyncPlaylist(list, 0, [&](const Playitemlist&) { return offer; });
    EXPECT_EQ(Describe(list), "0+100 200+100!");
  }
}

TEST(RepeatRules, RefuseWhatWasJustHeardButNeverForAnEmptyName) {
  const auto song = [](const std::string& artist, const std::string& title,
                       ItemType type = ItemType::kMusic) {
    return Playitem{
        .Artist = artist, .Title = title, .Track = artist + " - " + title, .Type = type};
  };
  const Surroundings heard = {
      .played = {song("Old Band", "Hit"), song("01", ""), song("Id", "Top", ItemType::kJingle)},
      .planned = {song("The New Band", "Next")}};
  using enum Verdict;
  const struct {
    const char* file;
    bool double_artist;
    Verdict fresh, refill, gap;
  } cases[] = {
      {"Old Band - Hit.mp3", false, kRefuse, kRetire, kRefuse},
      {"Cover - HIT.mp3", false, kRefuse, kAccept, kAccept},
      {"Cover - Next.mp3", false, kRefuse, kRefuse, kAccept},
      {"old_band_-_Other.mp3", false, kAccept, kAccept, kAccept},
      {"old_band_-_Other.mp3", true, kRefuse, kRefuse, kAccept},
      {"New Band feat. X - Other.mp3", true, kAccept, kAccept, kPassOver},
      {"Id - Top.mp3", true, kAccept, kAccept, kRefuse},
      {"02.wav", true, kAccept, kAccept, kAccept},
  };
  for (const auto& [file, double_artist, fresh, refill, gap] : cases) {
    Surroundings around = heard;
    around.double_artist = double_artist;
    const std::string path = std::string("/on-air/Music/Pop/") + file;
    EXPECT_EQ(FreshListRule(around)(path), fresh) << file;
    EXPECT_EQ(RefillRule(around)(path), refill) << file;
    EXPECT_EQ(GapRule(around)(path), gap) << file;
  }
}

}  // namespace
}  // namespace vexo::core

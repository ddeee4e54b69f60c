#include "vexocore/player/backup_player.h"

#include <gmock/gmock.h>

#include <set>

#include "libs/funcs/files.h"
#include "libs/funcs/text.h"
#include "support/audio/audio_files.h"
#include "support/installation.h"
#include "support/realtime/realtime.h"
#include "support/wait.h"
#include "vexocore/playlist/breaks.h"
#include "vexocore/playlist/format_file.h"
#include "vexocore/playlist/history.h"
#include "vexocore/playlist/message_data.h"

namespace vexo::core {
namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;

// So low a rate makes hours of air time cheap. One buffer lasts one tick.
constexpr int kRate = 1000;
constexpr int kFrames = kRate / 10;
constexpr double kSpotHz = 400;

/// A station whose backup player is driven tick by tick, with an ear on its output.
class Station : public testing::Test, protected test::Installation {
 protected:
  Station() {
    settings.Srate = kRate;
    settings.BufferSize = kFrames;
    settings.ResamplerQuality = 1;
    settings.SilDetectionOn = true;
    settings.SilTime = 50;
    settings.DoubleArtist = false;
    SaveFormat(settings.FormatDir, "Music/Pop\r\nMusic/Pop\r\nJingles/Ids");
    AddTone("Jingles/Ids/Station - Id.wav", 350, 3);
  }

  void AddTone(const std::string& path, double hz, double seconds, double amplitude = 0.5) {
    test::WriteAudio(dir, "Audio/" + path, test::Tone({hz, seconds, amplitude, kRate}));
  }

  /// `name` is a format that takes the song's number.
  void AddSongs(int count, double seconds = 20,
                std::string_view name = "Music/Pop/Artist{0:02} - Title{0:02}.wav") {
    for (int i = 1; i <= count; ++i) {
      AddTone(fmt::format(fmt::runtime(name), i), 50 + 10 * i, seconds);
    }
  }

  /// A container with one spot that may play at any hour.
  void AddBreak(const std::string& name, int64_t time, bool strict) {
    MessageData spot = {.Track = "Messages/" + name + ".wav", .Type = "msg"};
    for (auto& day : spot.Weekdata[0]) day.fill("x");
    AddTone(spot.Track, kSpotHz, 5);
    SaveMessageData(settings, spot);
    SaveContainer(settings, {name, true, strict, time, {{"msg", name, name + ".adi"}}});
  }

  void StartEngine() {
    player_.reset();
    player_.emplace(settings, clock, logs,
                    PlayerEvents{.ShowPlaylist =
                                     [this](const Playitemlist& list, bool) {
                                       shown_ = list;
                                       longest_list_ = std::max(longest_list_, list.size());
                                     },
                                 .PlayerRun =
                                     [this](int64_t tenths) {
                                       announced_ = tenths;
                                       entry_starts_.push_back(clock.Steady());
                                     }},
                    /*seed=*/1);
  }

  /// Lets time pass with a steady input, and returns the output's last second.
  std::vector<double> Run(std::chrono::milliseconds duration, double input = 0) {
    std::vector<double> tail, block(2 * kFrames);
    for (; duration > 0ms; duration -= 100ms) {
      std::ranges::fill(block, input);
      player_->Mix(block);
      if (duration <= 1s) tail.insert(tail.end(), block.begin(), block.end());
      const bool dead_air = player_->CurrentTakeOver() != 0 && test::PeakOf(block) < 0.01;
      gap_ = dead_air ? gap_ + 100ms : 0ms;
      longest_gap_ = std::max(longest_gap_, gap_);
      clock.Advance(100ms);
      player_->Tick();
    }
    return tail;
  }

  /// Oldest first.
  Playitemlist Played() const {
    Playitemlist items = LoadHistory(settings.FormatDir, 0, INT64_MAX);
    std::ranges::reverse(items);
    return items;
  }

  Intlist StartsOf(const std::string& artist) const {
    Intlist starts;
    for (const Playitem& item : Played()) {
      if (item.Artist == artist) starts.push_back(item.Start);
    }
    return starts;
  }

  static double ToneOf(const Playitem& song) { return 50 + 10 * std::stoi(song.Artist.substr(6)); }

  /// A strict break may begin up to ten seconds early.
  static auto OnTime(int64_t second) { return AllOf(Ge(second - 10), Le(second + 1)); }

  std::optional<BackupPlayer> player_;
  Playitemlist shown_;
  size_t longest_list_ = 0;
  int64_t announced_ = 0;
  std::vector<std::chrono::steady_clock::time_point> entry_starts_;
  std::chrono::milliseconds gap_{};
  std::chrono::milliseconds longest_gap_{};
};

TEST_F(Station, SilenceAfterLongStandbyStartsTheRotationAndTheHistory) {
  AddSongs(24);
  StartEngine();
  EXPECT_EQ(shown_.size(), 7);
  EXPECT_THAT(Run(10min, 0.5), testing::Each(0.5));
  EXPECT_EQ(test::PeakOf(Run(5900ms)), 0);
  Run(100ms);
  const LocalTime took_over = clock.Local();
  EXPECT_EQ(player_->CurrentTakeOver(), 1);
  EXPECT_EQ(announced_, 199);
  const Playitem first = shown_.at(0);
  Run(200ms);
  EXPECT_EQ(player_->PlayerGain(), 1);
  EXPECT_NEAR(test::FrequencyOf(Run(500ms), kRate), ToneOf(first), 1);
  Run(1300ms);

  Run(19s);
  EXPECT_EQ(dir.Read("Format/playedtracks.lst"),
            fmt::format("{} - {};199;{};music;Pop;Music/Pop;{}\r\n", first.Artist, first.Title,
                        took_over.SecondOfDay(), UnixTime(took_over) + 20));
  Run(250s);
  const Playitemlist played = Played();
  ASSERT_GE(played.size(), 18);
  std::set<std::string> titles;
  for (size_t i = 0; i < 18; ++i) {
    const bool jingle = i % 3 == 2;
    EXPECT_EQ(played[i].Type, jingle ? ItemType::kJingle : ItemType::kMusic) << i;
    titles.insert(played[i].Title);
    // From its start to the start of the next: the whole file but for the last tenth.
    const auto length = entry_starts_.at(i + 1) - entry_starts_.at(i);
    EXPECT_THAT(length, jingle ? AllOf(Ge(2900ms), Le(3300ms)) : AllOf(Ge(19900ms), Le(20300ms)))
        << i;
  }
  EXPECT_EQ(titles.size(), 12 + 1);
  EXPECT_LE(longest_gap_, 300ms);

  const auto since_take_over = [&](size_t entry) {
    return std::chrono::duration<double>(entry_starts_.at(entry) - entry_starts_[0]).count();
  };
  const Stringlist jingle = Split(Split(dir.Read("Format/playedtracks.lst"), "\r\n").at(2), ";");
  ASSERT_EQ(jingle.size(), 7);
  EXPECT_THAT(jingle, testing::ElementsAre("Station - Id", "29", testing::_, "jingle", "Ids",
                                           "Jingles/Ids", testing::_));
  EXPECT_NEAR(SecondsBetween(took_over.SecondOfDay(), std::stoll(jingle[2])), since_take_over(2),
              1);
  EXPECT_NEAR(std::stoll(jingle[6]) - UnixTime(took_over), since_take_over(3), 1);
}

TEST_F(Station, TheProgrammeReturnsAndASecondSilenceFollowsTheShownList) {
  AddSongs(24);
  StartEngine();
  Run(30s);
  Run(200ms, 0.5);
  EXPECT_EQ(player_->InputGain(), 1);
  EXPECT_THAT(Run(7s, 0.5), testing::Each(0.5));
  EXPECT_EQ(player_->CurrentTakeOver(), 0);

  const size_t before = Played().size();
  Run(7s);
  EXPECT_EQ(player_->CurrentTakeOver(), 2);
  const Playitemlist promised = shown_;
  Run(110s);
  const Playitemlist played = Played();
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(played.at(before + i).Title, promised.at(i).Title);
    EXPECT_NEAR(played.at(before + i).Start, promised.at(i).Start, 1);
  }
}

TEST_F(Station, ItTakesElevenSongsToTakeOver) {
  for (const int songs : {0, 10, 11}) {
    AddSongs(songs, 2);
    StartEngine();
    Run(10s);
    EXPECT_EQ(player_->CurrentTakeOver(), songs > 10) << songs;
  }
}

TEST_F(Station, ItSaysOnceThatItHasNothingToPlayAndAgainOnlyAfterPlayingInBetween) {
  const auto told = [&] {
    const std::string log = Log();
    size_t count = 0;
    for (size_t at = 0; (at = log.find("the backup player has nothing to play", at)) != log.npos;
         ++at) {
      ++count;
    }
    return count;
  };
  AddSongs(10, 2);
  StartEngine();
  Run(10s);
  EXPECT_EQ(told(), 1);
  EXPECT_THAT(Log(), testing::HasSubstr("its rotation finds too few music files"));

  AddSongs(12, 2);
  StartEngine();
  Run(10s);
  ASSERT_EQ(player_->CurrentTakeOver(), 1);
  EXPECT_EQ(told(), 1);
  for (int round = 2; round <= 3; ++round) {
    ASSERT_TRUE(RenameFile(dir.Path("Audio"), dir.Path("Gone")));
    Run(60s);
    EXPECT_EQ(told(), round);
    ASSERT_TRUE(RenameFile(dir.Path("Gone"), dir.Path("Audio")));
    Run(20s);
  }
  EXPECT_THAT(Log(),
              testing::HasSubstr("none of the files that its rotation offers can be played"));
}

TEST_F(Station, NamelessFilesAndAnEmptyCategoryDoNotStarveIt) {
  AddSongs(12, 2, "Music/Pop/{:02}.wav");
  MakeDir(dir.Path("Audio/Music/Empty"));
  SaveFormat(settings.FormatDir, "Music/Pop\r\nMusic/Empty");
  StartEngine();
  Run(100s);
  EXPECT_GE(Played().size(), 40);
  EXPECT_LE(longest_gap_, 300ms);
}

TEST_F(Station, WhenTheRulesRefuseEverySongTheOldestPlays) {
  settings.DoubleArtist = true;
  AddSongs(12, 5, "Music/Pop/Band - Song{}.wav");
  SaveFormat(settings.FormatDir, "Music/Pop");
  StartEngine();
  Run(135s);
  const Playitemlist played = Played();
  ASSERT_GE(played.size(), 24);
  std::set<std::string> titles;
  for (size_t i = 12; i < 24; ++i) titles.insert(played[i].Title);
  EXPECT_EQ(titles.size(), 12);
  EXPECT_LE(longest_gap_, 300ms);
}

TEST_F(Station, TheWaitForAStrictBreakIsFilledEvenWhenTheRulesRefuseEverySong) {
  settings.DoubleArtist = true;
  AddSongs(12, 100, "Music/Pop/Band - Song{}.wav");
  AddBreak("Spot", 470, true);
  StartEngine();
  Run(10min);
  EXPECT_THAT(StartsOf("Spot"), ElementsAre(OnTime(12 * 3600 + 470)));
  EXPECT_LT(longest_gap_, 10s);
}

TEST_F(Station, BadFilesAreSetAsideAndASilentOneDoesNoHarm) {
  AddSongs(12, 2);
  AddTone("Music/Pop/Mute - Song.wav", 100, 4, 0);
  const std::string empty = dir.Write("Audio/Music/Pop/Bad - File.wav", "");
  const std::string deep = test::WriteAudio(dir, "Audio/Music/Pop/Deep - Song.wav",
                                            test::Tone({.rate = kRate, .bits = 24}));
  const std::string upper_case = dir.Write("Audio/Music/Pop/X - Y.MP3", "");
  StartEngine();
  for (int second = 0; second < 150; ++second) {
    ASSERT_THAT(Run(1s), testing::Each(AllOf(Ge(-2), Le(2))));
  }
  EXPECT_TRUE(Exist(empty + ".defect"));
  EXPECT_TRUE(Exist(deep + ".defect"));
  EXPECT_TRUE(Exist(upper_case));
  EXPECT_LE(longest_gap_, 5s);
}

TEST_F(Station, AStrictBreakPlaysOnceAcrossMidnightAndTheEndOfTheYearsLastWeek) {
  AddSongs(24);
  AddBreak("Spot", 60, true);
  MessageData spot = {.Track = "Messages/Spot.wav", .Type = "msg", .Repeat = false};
  spot.Weekdata[1][0][0] = "x";
  SaveMessageData(settings, spot);
  clock.Set({2027, 1, 3, 23, 55});
  StartEngine();
  Run(10min);
  EXPECT_THAT(StartsOf("Spot"), ElementsAre(OnTime(60)));
  EXPECT_GT(Played().back().Start, 200);
}

TEST_F(Station, BreaksPlannedInStandbyGiveWayToThoseDueAtTheTakeOver) {
  AddSongs(24, 100);
  AddBreak("Early", 30, true);
  AddBreak("Spot", 20 * 60 + 50, true);
  StartEngine();
  Run(20min, 0.5);
  Run(54s);  // The spot falls into the very first song, which has to make way.
  EXPECT_EQ(shown_.at(0).BlockName, "Spot");
  EXPECT_NEAR(test::FrequencyOf(Run(1s), kRate), kSpotHz, 1);
  Run(2s);
  const std::vector<double> next_song = Run(1s);
  EXPECT_LT(test::LargestGlitch(next_song, ToneOf(shown_.at(0)), kRate), 0.01);
  Run(5min);
  EXPECT_THAT(StartsOf("Early"), ElementsAre());
  EXPECT_THAT(StartsOf("Spot"), ElementsAre(OnTime(12 * 3600 + 20 * 60 + 50)));
}

TEST_F(Station, SettingTheClockBackDoesNotLeaveItWaitingForABreak) {
  AddSongs(24);
  AddBreak("Spot", 60, true);
  StartEngine();
  Run(30s);
  clock.Set({2026, 3, 4, 10, 58});
  Run(5min);
  EXPECT_THAT(StartsOf("Spot"), ElementsAre(OnTime(11 * 3600 + 60)));
  EXPECT_LT(longest_gap_, 10s);
}

TEST_F(Station, HoursOfSilencePlayEveryBreakOnce) {
  constexpr int kHours = 2;
  AddSongs(24, 47);
  AddBreak("News", 0, true);
  AddBreak("Ads", 1800, false);
  clock.Set({2026, 3, 4, 22, 10});
  StartEngine();
  Run(std::chrono::hours(kHours));
  const Intlist news = StartsOf("News"), ads = StartsOf("Ads");
  ASSERT_EQ(news.size(), kHours);
  ASSERT_EQ(ads.size(), kHours);
  for (int i = 0; i < kHours; ++i) {
    EXPECT_THAT(SecondsBetween((23 + i) * 3600, news[i]), OnTime(0));
    EXPECT_NEAR(SecondsBetween((22 + i) * 3600, ads[i]), 1800, 50);
  }
  EXPECT_LT(longest_gap_, 12s);
  EXPECT_LE(longest_list_, 16);
}

TEST_F(Station, ContainersChangedOnTheDiskCountWhenAnnouncedOrWithinTheHour) {
  AddSongs(24);
  AddBreak("News", 300, true);
  StartEngine();
  Run(60s);
  SaveContainer(settings, {"News", false, true, 300, {{"msg", "News", "News.adi"}}});
  player_->OnReloadContainers();
  // Unannounced: the containers are read again in the fortieth minute of the next hour, and a new
  // one begins with the hour after.
  AddBreak("Late", 60, true);
  Run(2h + 3min);
  EXPECT_THAT(StartsOf("News"), ElementsAre());
  EXPECT_THAT(StartsOf("Late"), ElementsAre(OnTime(14 * 3600 + 60)));
}

TEST_F(Station, ANewAudioFolderTakesOverOnceTheOldSongsHavePlayed) {
  AddSongs(12, 5);
  for (int i = 1; i <= 12; ++i) {
    test::WriteAudio(dir, fmt::format("Studio/Music/Pop/Newcomer{0} - Hit{0}.wav", i),
                     test::Tone({500 + 10.0 * i, 5, 0.5, kRate}));
  }
  StartEngine();
  player_->OnSetAudioDir(dir.Path("Studio"));
  Run(3min);
  Playitemlist music = Played();
  std::erase_if(music, [](const Playitem& item) { return item.Type != ItemType::kMusic; });
  const auto is_new = [](const Playitem& item) { return item.Artist.starts_with("Newcomer"); };
  const auto first_new = std::ranges::find_if(music, is_new);
  ASSERT_NE(first_new, music.end());
  EXPECT_EQ(first_new - music.begin(), 12);
  EXPECT_TRUE(std::all_of(first_new, music.end(), is_new));
}

TEST_F(Station, ABreakStaysOnTimeWhenSummerTimeBegins) {
  AddSongs(24);
  AddBreak("Spot", 60, true);
  clock.Set({2026, 3, 29, 1, 55, 0, 0, kSecondsPerHour});
  StartEngine();
  Run(5min);
  // The same moment, an hour later on the wall.
  clock.Set({2026, 3, 29, 3, 0, 0, 0, 2 * kSecondsPerHour});
  Run(5min);
  EXPECT_THAT(StartsOf("Spot"), ElementsAre(OnTime(3 * 3600 + 60)));
  EXPECT_NEAR(Played().back().Start, 3 * 3600 + 4 * 60, 60);
  EXPECT_LT(longest_gap_, 10s);
}

TEST_F(Station, ANewFormatFollowsTheLoadedEntriesAndKeepsTheBreak) {
  AddSongs(24);
  AddSongs(12, 20, "Music/Rock/Rocker{0} - Riff{0}.wav");
  AddBreak("Spot", 150, true);
  StartEngine();
  Run(40s);
  SaveFormat(settings.FormatDir, "Music/Rock");
  player_->OnFormatChange();
  const Playitem flushed = shown_.at(1);
  player_->OnFlushPlayer(flushed);
  Run(4min);
  EXPECT_EQ(Played().back().Format, "Rock");
  EXPECT_NE(Played().at(2).Title, flushed.Title);
  EXPECT_THAT(StartsOf("Spot"), ElementsAre(OnTime(12 * 3600 + 150)));
}

TEST_F(Station, AnEngineRestartResumesTheSongButNeverMutesTheInputForNothing) {
  AddSongs(24);
  StartEngine();
  EXPECT_FALSE(player_->OnGetRunningPlayers().Restart);
  Run(10s);
  PlayerSetup setup = player_->OnGetRunningPlayers();
  setup.Showlist = shown_;
  setup.RestTime = 50;
  ASSERT_TRUE(SavePlayerSetup(settings.FormatDir, setup));

  StartEngine();
  EXPECT_EQ(player_->InputGain(), 0);
  EXPECT_NEAR(test::FrequencyOf(Run(2s), kRate), ToneOf(setup.Showlist[0]), 1);
  EXPECT_EQ(announced_, 50);
  Run(4s);
  EXPECT_EQ(shown_.at(0).Track, setup.Showlist[1].Track);

  ASSERT_TRUE(RenameFile(dir.Path("Audio"), dir.Path("Gone")));
  StartEngine();
  EXPECT_THAT(Run(1s, 0.5), testing::Each(0.5));
}

TEST_F(Station, OnItsOwnThreadsItTakesOverAndReturnsWithoutHoldingUpTheAudio) {
  AddSongs(24);
  settings.SilTime = 1;
  const SystemClock real_clock;
  BackupPlayer player(settings, real_clock, logs, {});
  player.Start();
  std::vector<double> block(2 * kFrames);
  const auto mix = [&](double input) {
    std::ranges::fill(block, input);
    EXPECT_EQ(test::CountRealtimeViolations([&] { player.Mix(block); }), 0);
    return test::PeakOf(block);
  };
  EXPECT_TRUE(test::WaitUntil([&] { return mix(0) > 0.1 && Played().size() >= 2; }));
  player.OnFormatChange();
  player.OnReloadContainers();
  player.Apply(settings);
  EXPECT_TRUE(test::WaitUntil([&] { return mix(0.5) > 0 && player.PlayerGain() < 0.7; }));
}

}  // namespace
}  // namespace vexo::core

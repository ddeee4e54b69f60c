#include "vexocore/playlist/rotation.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "libs/funcs/files.h"
#include "support/audio/audio_files.h"
#include "support/installation.h"
#include "support/manual_clock.h"
#include "vexocore/playlist/breaks.h"
#include "vexocore/playlist/format_file.h"
#include "vexocore/playlist/history.h"
#include "vexocore/playlist/planner.h"

namespace vexo::core {
namespace {

using testing::ElementsAre;

class Library : public testing::Test, protected test::Installation {
 protected:
  std::string AddTone(const std::string& path, double amplitude = 0.5) {
    return test::WriteAudio(dir, path, test::Tone({100, 3, amplitude, 1000}));
  }

  void AddSongs(const std::string& folder, const std::string& artist, int count) {
    for (int i = 0; i < count; ++i) AddTone(fmt::format("{}/{} - {}.wav", folder, artist, i));
  }

  Random random_;
  TrackPools pools_{settings, logs};
  Rotation rotation_{settings, pools_, random_, logs};
};

TEST_F(Library, TheSmallestCategoryWithFilesLimitsTheNoRepeatWindow) {
  AddSongs("Audio/Music/Pop", "A", 8);
  AddSongs("Audio/Music/Rock", "B", 20);
  MakeDir(dir.Path("Audio/Music/Empty"));
  pools_.PrepMusicList();
  EXPECT_THAT(pools_.Slots(), ElementsAre("Music/Empty", "Music/Pop", "Music/Rock"));
  EXPECT_EQ(pools_.RepeatWindow(), 6);
  settings.SilTracksRepeat = 4;
  EXPECT_EQ(pools_.RepeatWindow(), 4);
}

TEST_F(Library, ACategoryIsPlayedThroughAndTheAudioFoldersNameDoesNotMatter) {
  settings.SetAudioDir(dir.Path("jingles"));
  AddSongs("jingles/Music/Pop", "A", 6);
  pools_.PrepMusicList();
  std::set<std::string> titles;
  for (int i = 0; i < 6; ++i) {
    const Playitem item = rotation_.NewPlaylistItem({}).value();
    EXPECT_EQ(item.Type, ItemType::kMusic);
    titles.insert(item.Title);
  }
  EXPECT_EQ(titles.size(), 6);
}

TEST_F(Library, NeitherRefusalsNorAStubbornDefectKeepTheNextCategoryFromPlaying) {
  AddSongs("Audio/Music/A", "Heard", 8);
  dir.Write("Audio/Music/A/bad.wav", "");
  dir.Write("Audio/Music/A/bad.wav.defect/in the way", "");
  AddSongs("Audio/Music/B", "Fresh", 1);
  pools_.PrepMusicList();
  const Surroundings around = {.played = {{.Artist = "Heard", .Type = ItemType::kMusic}},
                               .double_artist = true};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(rotation_.NewPlaylistItem(around).value().Artist, "Fresh");
}

TEST_F(Library, EveryKindOfFileIsMeasuredAndNoneIsSetAside) {
  const std::pair<const char*, test::ToneOptions> files[] = {
      {"Mono - Mp3.mp3", {.channels = 1}}, {"Deep - Flac.flac", {.bits = 24}},
      {"Mono - Tta.tta", {.channels = 1}}, {"Fast - Wave.wav", {.rate = 96000}},
      {"Mono - Wav.wav", {.channels = 1}},
  };
  for (const auto& [name, tone] : files) {
    test::ToneOptions long_tone = tone;
    long_tone.seconds = 3;
    test::WriteAudio(dir, std::string("Audio/Music/Pop/") + name, test::Tone(long_tone));
  }
  pools_.PrepMusicList();
  std::set<std::string> titles;
  for (size_t i = 0; i < std::size(files); ++i) {
    const Playitem item = rotation_.NewPlaylistItem({}).value();
    // Each format finds the end in a way of its own.
    EXPECT_NEAR(item.Time, 28.5, 1.5) << item.Title;
    EXPECT_NEAR(item.IntroLevel, -6, 0.5) << item.Title;
    titles.insert(item.Title);
  }
  EXPECT_EQ(titles.size(), std::size(files));
  EXPECT_EQ(ScanDir(dir.Path("Audio/Music/Pop"), {".defect"}), Stringlist());
}

TEST_F(Library, SlotsThatNameNoCategoryAndFilesSetAsideAreToldOnce) {
  AddSongs("Audio/Music/Pop", "A", 2);
  SaveFormat(settings.FormatDir, "Music/Pop\r\nMusi\r\nJingles/Gone");
  for (int reading = 0; reading < 3; ++reading) pools_.PrepMusicList();
  EXPECT_EQ(Log(), fmt::format("2026/03/04 12:00:00 damaged format file: {}: 2 of its 3 slots name "
                               "no music or jingle folder, the first being slot 2; the rotation "
                               "skips them\n",
                               dir.Path("Format/format.fmt")));

  logs.DeleteLog();
  const std::string bad = dir.Write("Audio/Music/Pop/Bad - File.wav", "");
  for (int reading = 0; reading < 2; ++reading) MeasureItem(bad, -15, Scrutiny::kStrict, &logs);
  EXPECT_EQ(Log(), fmt::format("2026/03/04 12:00:00 damaged audio file: {}: it holds nothing that "
                               "can be played; it is set aside as Bad - File.wav.defect\n",
                               bad));
}

TEST_F(Library, QuietFilesAreRaisedWithinLimits) {
  const auto correction = [&](double amplitude, Scrutiny scrutiny) {
    return MeasureItem(AddTone("a.wav", amplitude), -15, scrutiny).value().OutputCorrection;
  };
  EXPECT_GT(correction(0.1, Scrutiny::kLenient), 12);
  EXPECT_EQ(correction(0.1, Scrutiny::kStrict), 7);
}

TEST_F(Library, ABreakShufflesItsRandomMessagesAndNeedsMoreThanJingles) {
  const std::string path = AddTone("spot.wav");
  Container ads = {.Name = "ads", .Strict = true, .Data = {{"msgj", "J", path}}};
  EXPECT_THAT(ProcessContainer(settings, ads, 0, random_), ElementsAre());

  ads.Data = {{"msg", "A", path, true},
              {"msg", "B - Fixed", path},
              {"msg", "gone", dir.Path("gone.wav")},
              {"msg", "C", path, true}};
  std::set<std::string> orders;
  for (int i = 0; i < 20; ++i) {
    std::string order;
    for (const Playitem& item : ProcessContainer(settings, ads, 86399, random_)) {
      order += fmt::format("{}{}{} ", item.Artist, item.Start, item.Strict ? "!" : "");
    }
    orders.insert(order);
  }
  EXPECT_THAT(orders, ElementsAre("A86399! B2 C5 ", "C86399! B2 A5 "));
}

TEST_F(Library, ATrackThatNoChannelTookLeavesThePlaylistAtItsLastEntry) {
  const test::ManualClock clock;
  Planner planner(settings, clock, logs, 1);
  planner.StartUp(Playitemlist{{.Title = "1", .Track = "a"},
                               {.Title = "2", .Track = "b"},
                               {.Title = "3", .Track = "a"},
                               {.Title = "4", .Track = "c"}});
  planner.Remove("a");
  planner.Remove("none");
  Stringlist entries;
  for (const Playitem& item : planner.ShowList({})) entries.push_back(item.Track + item.Title);
  EXPECT_THAT(entries, ElementsAre("a1", "b2", "c4"));
}

TEST_F(Library, AHistoryThatCannotBeWrittenIsToldOnceARun) {
  const test::ManualClock clock;
  Planner planner(settings, clock, logs, 1);
  const std::filesystem::path history = dir.Path("Format/playedtracks.lst");
  const auto told = [&] {
    const std::string log = Log();
    int count = 0;
    for (size_t at = 0; (at = log.find("history cannot be written", at)) != std::string::npos;
         ++at) {
      ++count;
    }
    return count;
  };
  std::filesystem::create_directories(history);  // A folder where the file should be.
  planner.NotePlayed({.Artist = "A", .Title = "1"});
  planner.NotePlayed({.Artist = "A", .Title = "2"});
  EXPECT_EQ(told(), 1);

  std::filesystem::remove(history);
  planner.NotePlayed({.Artist = "A", .Title = "3"});
  EXPECT_EQ(LoadHistory(settings.FormatDir, 0, INT64_MAX).size(), 1U);

  std::filesystem::remove(history);
  std::filesystem::create_directories(history);
  planner.NotePlayed({.Artist = "A", .Title = "4"});
  EXPECT_EQ(told(), 2);
}

}  // namespace
}  // namespace vexo::core

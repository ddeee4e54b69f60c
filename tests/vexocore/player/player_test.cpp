#include "vexocore/player/player.h"

#include <gmock/gmock.h>

#include "libs/audiofile/file_decoder.h"
#include "libs/funcs/numbers.h"
#include "support/audio/audio_files.h"
#include "support/installation.h"
#include "support/realtime/realtime.h"
#include "support/wait.h"
#include "vexocore/player/decoder_thread.h"

namespace vexo::core {
namespace {

using test::PeakOf;
using test::Tone;
using testing::HasSubstr;

constexpr int kRate = 48000;
constexpr int kBufferFrames = 480;
constexpr double kHeadroom = 0.691;

class Channel : public testing::Test {
 protected:
  std::string Write(std::string_view name, const test::Sound& sound) {
    return test::WriteAudio(station_.dir, name, sound);
  }
  std::string Steady(double seconds) {
    return Write("steady.wav", Tone({.seconds = seconds, .rate = kRate}));
  }

  void Start(const Cue& cue) {
    player_.Close();
    ASSERT_TRUE(player_.Load(cue));
    player_.Play();
  }

  static std::vector<double> Record(Player& player, int blocks) {
    std::vector<double> output;
    while (blocks-- > 0) {
      player.DecodeAhead();
      const std::span<const double> chunk = player.GetChunk();
      if (!player.IsPlaying()) break;
      output.insert(output.end(), chunk.begin(), chunk.end());
    }
    return output;
  }

  /// Plays on for a while; the level of the last block against the tone's own.
  double DbAfter(double seconds) {
    Record(player_, FloatToInt<int>(seconds * kRate / kBufferFrames) - 1);
    return 20 * std::log10(PeakOf(Record(player_, 1)) / (0.5 * kHeadroom));
  }

  double SecondsToTheEnd() { return Record(player_, INT32_MAX).size() / (2.0 * kRate); }

  test::Installation station_;
  Player player_{3, kRate, kBufferFrames, 9, 50, station_.logs};
};

TEST_F(Channel, EveryFileComesOutWholeAtItsPitchWithoutAGap) {
  const std::tuple<const char*, test::ToneOptions, int, int> cases[] = {
      {"a.mp3", {.channels = 1}, 48000, 2048}, {"a.flac", {.bits = 24}, 48000, 1024},
      {"a.tta", {.channels = 1}, 192000, 64},  {"a.wav", {.rate = 96000}, 48000, 2048},
      {"a.wav", {.channels = 1}, 48000, 480},  {"a.wav", {.rate = 192000}, 44100, 256},
      {"a.wav", {.rate = 8000}, 192000, 2048},
  };
  for (const auto& [name, tone, rate, buffer_frames] : cases) {
    SCOPED_TRACE(fmt::format("{} at {} Hz into {} Hz", name, tone.rate, rate));
    Player player(0, rate, buffer_frames, 9, 50, station_.logs);
    player.SetIntroGain(3);
    const std::string path = Write(name, Tone(tone));
    ASSERT_TRUE(player.Load({.Track = path, .Time = 100, .IntroLevel = -20}));
    player.Play();
    const std::vector<double> output = Record(player, INT32_MAX);
    EXPECT_TRUE(player.IsPlayed());
    const int64_t file_frames = audiofile::Open(path).value()->NumFrames();  // MP3 adds padding.
    ASSERT_GE(std::ssize(output) / 2, rate);
    EXPECT_LE(std::ssize(output) / 2, file_frames * rate / tone.rate + buffer_frames);
    // An MP3 opens with the encoder's pre-echo.
    const int from_ms = path.ends_with(".mp3") ? 50 : 5;
    const auto tone_part =
        std::span(output).first(rate * 98 / 100 * 2).subspan(rate * from_ms / 1000 * 2);
    EXPECT_NEAR(test::FrequencyOf(tone_part, rate), 1000, 0.1);
    EXPECT_LT(test::LargestGlitch(tone_part, 1000, rate), 0.003);
  }
}

TEST_F(Channel, ACutOrTaggedMp3PlaysWithoutAGap) {
  using namespace std::string_literals;
  const std::string mp3 = test::EncodeAudio(".mp3", Tone({.seconds = 2}));
  std::string id3(10 + 4096, '\xff');
  id3.replace(0, 10, "ID3\3\0\0\0\0\x20\0"s);
  const std::pair<const char*, std::string> cases[] = {
      {"cut.mp3", mp3.substr(0, mp3.size() * 2 / 3 + 1)},
      {"tagged.mp3", id3 + mp3 + "TAG" + std::string(125, '\xff')},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(player_.Load({.Track = station_.dir.Write(name, bytes), .Time = 100}));
    player_.Play();
    const std::vector<double> output = Record(player_, INT32_MAX);
    EXPECT_TRUE(player_.IsPlayed());
    ASSERT_GT(std::ssize(output), kRate);
    const auto tone_part = std::span(output).first(output.size() * 95 / 100).subspan(kRate / 10);
    EXPECT_NEAR(test::FrequencyOf(tone_part, kRate), 1000, 0.1);
    EXPECT_LT(test::LargestGlitch(tone_part, 1000, kRate), 0.003);
  }
}

TEST_F(Channel, AnUnderrunLosesNoSampleAndTakesNoLock) {
  const std::string path = Write("a.wav", Tone({.hz = 997, .seconds = 3, .rate = kRate}));
  Start({.Track = path, .Time = 100});
  std::vector<double> output;
  output.reserve(6 * kRate);
  int silent_blocks = 0;
  const auto play_without_decoder = [&] {
    for (int block = 0; block < 250; ++block) {
      const std::span<const double> chunk = player_.GetChunk();
      if (PeakOf(chunk) > 0) output.insert(output.end(), chunk.begin(), chunk.end());
      silent_blocks += PeakOf(chunk) == 0 && player_.IsPlaying();
    }
  };
  EXPECT_EQ(test::CountRealtimeViolations(play_without_decoder), 0);
  player_.DecodeAhead();
  EXPECT_EQ(test::CountRealtimeViolations(play_without_decoder), 0);

  EXPECT_GT(silent_blocks, 0);
  EXPECT_TRUE(player_.IsPlayed());
  std::vector<double> expected = test::ReadAudio(path);
  for (double& value : expected) value *= kHeadroom;
  EXPECT_TRUE(output == expected);
}

TEST_F(Channel, MusicFadesInFiveSecondsAndAJingleInTwenty) {
  const std::string path = Steady(23);
  for (const bool jingle : {false, true}) {
    Start({.Track = path, .Time = 10, .SlowFade = jingle});
    EXPECT_NEAR(DbAfter(1), 0, 0.01);
    EXPECT_FALSE(player_.FadeStarted() || player_.IsPlayed());
    EXPECT_NEAR(DbAfter(2), jingle ? -5 : -20, 0.01);
    EXPECT_TRUE(player_.FadeStarted());
    EXPECT_NEAR(SecondsToTheEnd(), jingle ? 18 : 3, 0.02);
    EXPECT_TRUE(player_.IsPlayed());
  }
}

TEST_F(Channel, ThePrefadeDucksAndNeverRaises) {
  const Cue cue = {.Track = Steady(12), .Time = 60, .PreFade = true};
  Start(cue);
  EXPECT_NEAR(DbAfter(1), 0, 0.01);
  EXPECT_NEAR(DbAfter(5), -15, 0.01);
  EXPECT_NEAR(SecondsToTheEnd(), 3.36, 0.02);

  Start({.Track = cue.Track, .Time = 1000, .PreFade = true});
  player_.StartPrefade();
  EXPECT_NEAR(DbAfter(1), -3, 0.01);

  player_.SetGainFall(40);
  Start(cue);
  EXPECT_NEAR(DbAfter(6), 0, 0.01);
}

TEST_F(Channel, VolumeAndCorrectionSetTheLevel) {
  const std::string path = Steady(1);
  Start({.Track = path, .Time = 10, .OutputCorrection = 2});
  EXPECT_NEAR(DbAfter(0.1), 2, 0.01);
  player_.SetVolume(-6);
  EXPECT_NEAR(DbAfter(0.01), -4, 0.01);
  Start({.Track = path, .Time = 10, .OutputCorrection = INFINITY, .IntroLevel = -INFINITY});
  EXPECT_NEAR(DbAfter(0.1), -6, 0.01);
}

TEST_F(Channel, AQuietIntroIsRaisedUntilTheSongGetsLoud) {
  const test::Sound intro = Tone({.amplitude = 0.05, .rate = kRate});
  const std::string path = Write("a.wav", intro + Tone({.amplitude = 0.7, .rate = kRate}) + intro);
  player_.SetIntroGain(6);
  Start({.Track = path, .Time = 30, .IntroLevel = -20});
  EXPECT_NEAR(DbAfter(1), -14, 0.01);
  EXPECT_NEAR(PeakOf(Record(player_, 100)), 0.98 * kHeadroom, 1e-6);
  EXPECT_NEAR(DbAfter(0.5), -20 + 20 * std::log10(0.98 / 0.7), 0.01);
  Start({.Track = path, .Time = 30, .IntroLevel = -4});
  EXPECT_NEAR(DbAfter(0.5), -20, 0.01);
}

TEST_F(Channel, AResumedCueFadesAfterItsRestTime) {
  const test::Sound song = Tone({.hz = 300, .seconds = 3}) + Tone({.seconds = 4});
  const std::tuple<const char*, int, int, int, double> cases[] = {{"a.wav", 10, 10, 10, 1000},
                                                                  {"a.tta", 10, 20, 10, 1000},
                                                                  {"a.wav", 99, 60, 60, 300},
                                                                  {"a.wav", -1, 0, 0, 300}};
  for (const auto& [name, rest, answer, tenths_to_fade, hz] : cases) {
    player_.Close();
    ASSERT_TRUE(player_.Load({.Track = Write(name, song), .Time = 60}));
    EXPECT_EQ(player_.SetRestTime(rest), answer);
    player_.Play();
    EXPECT_NEAR(test::FrequencyOf(Record(player_, 1), kRate), hz, 5);
    int blocks = 0;
    while (!player_.FadeStarted() && !Record(player_, 1).empty()) ++blocks;
    EXPECT_NEAR(blocks, 10 * tenths_to_fade, 1);
  }
}

TEST_F(Channel, ARefusedFileIsLoggedAndDisturbsNothing) {
  const std::pair<std::string, const char*> cases[] = {
      {"Music/best.of/song", "no file extension"},
      {"a.MP3", "a.MP3 wrong file format"},
      {station_.dir.Write("a.tta", "text"), "ID is not TTA Could not open tta file"},
      {Steady(0.05), ""},
  };
  for (const auto& [path, entry] : cases) {
    EXPECT_FALSE(player_.Load({.Track = path, .Time = 10}) || player_.IsLoaded()) << path;
    EXPECT_THAT(station_.Log(), HasSubstr(entry));
  }
  Start({.Track = Steady(1), .Time = 10});
  EXPECT_FALSE(player_.Load({.Track = "b.wav"}));
  EXPECT_THAT(station_.Log(), HasSubstr("loading file b.wav while playing on chan 3"));
  EXPECT_NEAR(DbAfter(0.1), 0, 0.01);
}

TEST_F(Channel, CanBeClosedAndReloadedUnderTheAudioThread) {
  MPlayerlist players;
  Player& player =
      *players.emplace_back(std::make_unique<Player>(0, kRate, 64, 1, 50, station_.logs));
  const Cue cue = {.Track = Write("a.wav", Tone({.seconds = 3})), .Time = 25};
  const DecoderThread decoder(players);
  std::atomic<int> audible_blocks = 0;
  const std::jthread audio([&](std::stop_token stop) {
    const auto pull = [&] {
      while (!stop.stop_requested()) audible_blocks += PeakOf(player.GetChunk()) > 0;
    };
    EXPECT_EQ(test::CountRealtimeViolations(pull), 0);
  });
  for (int round = 0; round < 20; ++round) {
    player.Close();
    const int before = audible_blocks;
    ASSERT_TRUE(player.Load(cue));
    player.Play();
    ASSERT_TRUE(test::WaitUntil([&] { return audible_blocks > before + 1; }));
  }
  EXPECT_TRUE(test::WaitUntil([&] { return player.IsPlayed(); }));
}

}  // namespace
}  // namespace vexo::core

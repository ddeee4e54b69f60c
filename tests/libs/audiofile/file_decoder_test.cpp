#include "libs/audiofile/file_decoder.h"

#include <gmock/gmock.h>

#include <random>

#include "libs/funcs/files.h"
#include "support/audio/audio_files.h"

namespace vexo::audiofile {
namespace {

using namespace std::string_literals;
using test::EncodeAudio;
using test::ReadAudio;
using test::Tone;
using test::WriteAudio;

std::string RandomBytes(size_t count, std::mt19937& random) {
  std::string bytes(count, 0);
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

std::string Patched(std::string bytes, size_t offset, std::string_view patch) {
  return bytes.replace(offset, patch.size(), patch);
}

class AudioFile : public testing::Test {
 protected:
  test::TempDir dir_;
  std::mt19937 random_{1};
};

TEST_F(AudioFile, EveryLayoutGivesTheSameToneAtTheSameLevel) {
  const std::pair<const char*, test::ToneOptions> cases[] = {
      {"a.wav", {.rate = 96000}},  {"a.wav", {.channels = 1}}, {"a.flac", {.bits = 24}},
      {"a.flac", {.channels = 1}}, {"a.tta", {.bits = 24}},    {"a.tta", {.channels = 1}},
      {"a.mp3", {.channels = 1}},  {"a.mp3", {.rate = 22050}}, {"a.mp3", {.rate = 8000}},
  };
  for (const auto& [name, tone] : cases) {
    SCOPED_TRACE(fmt::format("{} {} Hz, {} x {} bit", name, tone.rate, tone.channels, tone.bits));
    const std::vector<double> values = ReadAudio(WriteAudio(dir_, name, Tone(tone)));
    ASSERT_GE(std::ssize(values), 2 * tone.rate);
    const auto middle = std::span(values).subspan(tone.rate / 4 * 2, tone.rate);
    EXPECT_NEAR(test::FrequencyOf(middle, tone.rate), 1000, 0.1);
    EXPECT_NEAR(test::PeakOf(middle), 0.5, 0.04);
    EXPECT_LT(test::LargestGlitch(middle, 1000, tone.rate), 0.01);
  }
}

TEST_F(AudioFile, LosslessFormatsAgreeToTheSample) {
  test::Sound sound = Tone({.seconds = 2.5});
  for (int32_t& sample : sound.samples) sample += static_cast<int32_t>(random_() % 1000);
  const std::vector<double> wav = ReadAudio(WriteAudio(dir_, "a.wav", sound));
  ASSERT_EQ(wav.size(), sound.samples.size());
  EXPECT_DOUBLE_EQ(wav[1001], sound.samples[1001] / 32767.0);
  EXPECT_TRUE(ReadAudio(WriteAudio(dir_, "a.tta", sound)) == wav);
  const std::string flac = EncodeAudio(".flac", sound);
  EXPECT_TRUE(ReadAudio(dir_.Write("tagged.flac", flac + "TAG" + std::string(125, 'x'))) == wav);
  EXPECT_TRUE(ReadAudio(dir_.Write("no length.flac", Patched(flac, 22, "\0\0\0\0"s))) == wav);
}

TEST_F(AudioFile, TagsAndForeignChunksAreNotHeard) {
  const std::string mp3 = EncodeAudio(".mp3", Tone());
  const std::string picture = RandomBytes(200000, random_) + "\xff\xfb\x90\x00"s;
  const std::string id3 = "ID3\3\0\0\0\0\x20\0"s + mp3.substr(0, 4096);
  EXPECT_TRUE(ReadAudio(dir_.Write("tagged.mp3", id3 + mp3 + "APETAGEX" + picture + picture)) ==
              ReadAudio(dir_.Write("bare.mp3", mp3)));

  const std::string wav = EncodeAudio(".wav", Tone());
  const std::string list = "LIST\3\0\0\0abc\0"s;
  const std::vector<double> bare = ReadAudio(dir_.Write("bare.wav", wav));
  EXPECT_TRUE(ReadAudio(dir_.Write("a.wav", wav.substr(0, 36) + list + wav.substr(36) + list)) ==
              bare);
  EXPECT_TRUE(ReadAudio(dir_.Write("a.wav", Patched(wav, 40, "\xff\xff\xff\xff"))) == bare);
}

TEST_F(AudioFile, WhatCannotBePlayedIsRefusedWithItsReason) {
  const std::string wav = EncodeAudio(".wav", Tone());
  const std::string tta = EncodeAudio(".tta", Tone());
  const std::tuple<const char*, std::string, const char*> cases[] = {
      {"a.wav", "", "invalid wav id: "},
      {"a.wav", Patched(wav, 16, "\x0e"), "invalid chunksize: 14"},
      {"a.wav", Patched(wav, 20, "\2"), "invalid file format, only pcm wav can be played"},
      {"a.wav", Patched(wav, 22, "\0"s), "invalid number of channels: 0"},
      {"a.wav", Patched(wav, 22, "\6"), "only mono and stereo can be played, not 6 channels"},
      {"a.wav", Patched(wav, 24, "\5\0"s), "invalid sample rate: 5"},
      {"a.wav", Patched(wav, 34, "\x18"), "only 16 bit wav is valid. This is is 24 bit"},
      {"a.wav", wav.substr(0, 40), "invalid file format: 1"},
      {"a.tta", "ID3" + tta, "ID is not TTA"},
      {"a.tta", Patched(tta, 3, "2"), "not compatible file format"},
      {"a.tta", Patched(tta, 17, "\x7f"), "file is corrupted"},
      {"a.tta", Patched(tta, 25, "\1"), "file seek error"},
      {"a.mp3", RandomBytes(100000, random_), "no mp3 frame found"},
      {"a.flac", "fLaC", "no flac stream information"},
      {"a.ogg", wav, "wrong extention: .ogg"},
  };
  for (const auto& [name, bytes, reason] : cases) {
    const std::string path = dir_.Write(name, bytes);
    const auto decoder = Open(path);
    EXPECT_EQ(decoder ? "opened" : decoder.error(), reason);
    EXPECT_THAT(GetPlaytime(path, -15), testing::FieldsAre(0, 0, 1, false)) << reason;
  }
}

TEST_F(AudioFile, AFileThatCannotBeReadIsNotCalledBad) {
  ASSERT_TRUE(MakeDir(dir_.Path("folder.wav")));
  EXPECT_TRUE(GetPlaytime(dir_.Path("folder.wav"), -15).unreadable);
  EXPECT_TRUE(GetPlaytime(dir_.Path("missing.mp3"), -15).unreadable);
}

TEST_F(AudioFile, EachFormatFindsTheLevelTheIntroAndTheEnd) {
  const test::Sound song = Tone({.seconds = 1, .amplitude = 0.1}) + Tone({.seconds = 8}) +
                           Tone({.seconds = 3, .amplitude = 0.02});
  const std::pair<const char*, Playtime> cases[] = {
      {"a.wav", {90, -6.02, -20}},
      {"a.flac", {89, -5.17, -20}},
      {"a.tta", {89, -6.02, -6.02}},
      {"a.mp3", {91, -6.7, -6.2}},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    const Playtime measured = GetPlaytime(WriteAudio(dir_, name, song), -15);
    const double tolerance_db = TypeOf(name) == FileType::kMp3 ? 0.5 : 0.02;
    EXPECT_EQ(measured.tenths, expected.tenths);
    EXPECT_NEAR(measured.level_db, expected.level_db, tolerance_db);
    EXPECT_NEAR(measured.intro_db, expected.intro_db, tolerance_db);
  }
}

TEST_F(AudioFile, AFlacOfTwoHundredSecondsOrMoreIsMeasuredInFiveWindows) {
  // A loud opening lies outside every window: only the whole file hears it.
  const auto song = [](int seconds) {
    const test::ToneOptions quiet = {.amplitude = 0.25, .rate = 8000, .channels = 1};
    test::ToneOptions loud = quiet, rest = quiet;
    loud.amplitude = 1;
    rest.seconds = seconds - 1;
    return Tone(loud) + Tone(rest);
  };
  EXPECT_NEAR(GetPlaytime(WriteAudio(dir_, "a.flac", song(199)), -15).level_db, 0, 0.02);
  const Playtime sampled = GetPlaytime(WriteAudio(dir_, "a.flac", song(200)), -15);
  EXPECT_NEAR(sampled.level_db, -12.04 + 0.85, 0.02);
  EXPECT_NEAR(sampled.intro_db, 0, 0.02);
  EXPECT_EQ(sampled.tenths, 1999);
}

TEST_F(AudioFile, ShortMonoAndSilentFilesKeepTheirLength) {
  const auto measure = [&](const char* name, const test::Sound& sound) {
    return GetPlaytime(WriteAudio(dir_, name, sound), -8);
  };
  EXPECT_EQ(measure("a.tta", Tone({.seconds = 0.85})).tenths, 8);
  EXPECT_EQ(measure("a.tta", Tone({.seconds = 0.85, .amplitude = 0.1})).tenths, 8);
  EXPECT_EQ(
      measure("a.wav", Tone({.seconds = 3, .channels = 1}) + Tone({.amplitude = 0, .channels = 1}))
          .tenths,
      30);
  EXPECT_THAT(measure("a.wav", Tone({.seconds = 2, .amplitude = 0})),
              testing::FieldsAre(20, -INFINITY, -120, false));
}

TEST_F(AudioFile, ADamagedFlacFileFailsRatherThanSkips) {
  std::string bytes = EncodeAudio(".flac", Tone());
  bytes[bytes.size() / 2] ^= 1;
  const std::string path = dir_.Write("a.flac", bytes);
  EXPECT_EQ(GetPlaytime(path, -15).tenths, 0);
  const auto decoder = Open(path).value();
  std::vector<double> values(2 * 44100);
  EXPECT_LT(decoder->ReadFloat(values).value(), values.size());
  EXPECT_FALSE(decoder->ReadFloat(values));
}

TEST_F(AudioFile, SeekingGoesOnFromThePlaceReached) {
  test::Sound sound = Tone({.hz = 997, .seconds = 8});
  for (int32_t& sample : sound.samples) sample += static_cast<int32_t>(random_() % 1000);
  const std::tuple<const char*, int64_t, int64_t> cases[] = {
      {"a.wav", 75, 75 * 4410}, {"a.flac", 74, 80 * 4096}, {"a.tta", 60, 6 * 46080}};
  std::vector<double> values(2000);
  for (const auto& [name, tenths, frame] : cases) {
    const std::string path = WriteAudio(dir_, name, sound);
    const auto decoder = Open(path).value();
    ASSERT_TRUE(decoder->ReadFloat(values));
    EXPECT_EQ(decoder->SetCurrentTime(75), tenths) << name;
    ASSERT_EQ(decoder->ReadFloat(values), values.size());
    EXPECT_TRUE(std::equal(values.begin(), values.end(), ReadAudio(path).begin() + 2 * frame));
  }

  const std::string path = WriteAudio(dir_, "a.mp3", sound);
  const std::vector<double> whole = ReadAudio(path);
  const auto decoder = Open(path).value();
  const int64_t skipped = decoder->NumFrames() - std::ssize(whole) / 2;
  EXPECT_GT(skipped, 0);
  EXPECT_EQ(decoder->SetCurrentTime(900), 0);
  EXPECT_EQ(decoder->SetCurrentTime(75), 75);
  ASSERT_EQ(decoder->ReadFloat(values), values.size());
  EXPECT_THAT(values,
              testing::Pointwise(testing::DoubleNear(1e-4),
                                 std::span(whole).subspan(2 * (75 * 4410 - skipped), 2000)));
}

class AnyFormat : public AudioFile, public testing::WithParamInterface<const char*> {};

TEST_P(AnyFormat, ACutFilePlaysAsFarAsItGoes) {
  const std::string bytes = EncodeAudio(GetParam(), Tone({.seconds = 5}));
  const std::vector<double> whole = ReadAudio(dir_.Write(GetParam(), bytes));
  const std::string path = dir_.Write(GetParam(), bytes.substr(0, bytes.size() * 13 / 20 + 1));
  const std::vector<double> cut = ReadAudio(path);
  EXPECT_NEAR(cut.size() / 88200.0, 3.2, 0.15);
  EXPECT_TRUE(std::equal(cut.begin(), cut.end(), whole.begin()));
  EXPECT_NEAR(GetPlaytime(path, -15).tenths, 32, 2);
}

TEST_P(AnyFormat, MutatedFilesArePlayedOrRefused) {
  const std::string good = EncodeAudio(GetParam(), Tone({.seconds = 1.2, .rate = 8000}));
  std::vector<double> values(4096);
  int played = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string bytes = round % 3 ? good : good.substr(0, 1 + random_() % good.size());
    const size_t reach = round % 2 ? bytes.size() : std::min<size_t>(bytes.size(), 64);
    for (int i = round % 5; i > 0; --i) bytes[random_() % reach] = static_cast<char>(random_());
    const std::string path = dir_.Write(GetParam(), bytes);

    const Playtime playtime = GetPlaytime(path, -15);
    ASSERT_FALSE(playtime.unreadable || std::isnan(playtime.level_db)) << round;
    if (const auto decoder = Open(path)) {
      ++played;
      if (round % 4 == 0) (*decoder)->SetCurrentTime(round % 15);
      while ((*decoder)->ReadFloat(values).value_or(0) > 0) ASSERT_LT(test::PeakOf(values), 1.001);
    }
    ASSERT_TRUE(RemoveFile(path));
  }
  EXPECT_GT(played, 500);
}

INSTANTIATE_TEST_SUITE_P(, AnyFormat, testing::Values("a.wav", "a.flac", "a.mp3", "a.tta"),
                         [](const auto& info) { return std::string(info.param + 2); });

}  // namespace
}  // namespace vexo::audiofile

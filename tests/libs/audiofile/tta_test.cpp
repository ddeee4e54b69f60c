#include <gmock/gmock.h>

#include <random>

#include "libs/audiofile/file_decoder.h"
#include "libs/funcs/bytes.h"
#include "libs/tta/frame.h"
#include "libs/tta/writer.h"
#include "support/audio/audio_files.h"
#include "support/full_disk.h"

namespace vexo::tta {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

constexpr size_t kFrameValues = 2 * 46080;

std::vector<double> FullScaleNoise(size_t frames) {
  std::mt19937 random(1);
  std::vector<double> values(2 * frames);
  for (double& value : values) value = static_cast<int16_t>(random()) * (1 / 32767.0);
  return values;
}

Result<> WriteInPieces(const std::string& path, std::span<const double> values) {
  Writer writer(path, 44100);
  for (size_t at = 0; at < values.size(); at += 1000) {
    writer.WriteFloat(values.subspan(at, std::min<size_t>(1000, values.size() - at)));
  }
  return writer.Finalize();
}

TEST(Tta, AWrittenFileHasTheFormatsLayout) {
  const test::TempDir dir;
  ASSERT_TRUE(WriteInPieces(dir.Path("a.tta"), FullScaleNoise(88200)));
  const std::string bytes = dir.Read("a.tta");
  EXPECT_EQ(fmt::format("{:02x}", fmt::join(std::vector<uint8_t>(&bytes[0], &bytes[22]), " ")),
            "54 54 41 31 01 00 02 00 10 00 44 ac 00 00 88 58 01 00 b6 a9 d7 1c");
  const size_t first = LittleEndian(bytes.substr(22, 4));
  EXPECT_EQ(bytes.size(), 34 + first + LittleEndian(bytes.substr(26, 4)));
  EXPECT_GT(first, 2 * kFrameValues) << "noise should take more room than it does as PCM";
  EXPECT_TRUE(EndsWithCrc(bytes.substr(22, 12)));
  EXPECT_TRUE(EndsWithCrc(bytes.substr(34, first)));
  EXPECT_TRUE(EndsWithCrc(bytes.substr(34 + first)));
  EXPECT_THAT(ScanDir(dir.Path()), ElementsAre("a.tta"));
}

// A round trip would not notice both directions drifting away from the format together.
TEST(Tta, TheBitStreamStaysThatOfStoredFiles) {
  std::vector<int32_t> samples;
  for (int i = 0; i < 4000; ++i) samples.push_back(i * i * 7 % 20001 - 10000);
  const std::string frame = EncodeFrame({}, samples);
  EXPECT_EQ(frame.size(), 7354);
  EXPECT_EQ(LittleEndian(frame.substr(frame.size() - kCrcBytes)), 0x2196d557);
}

TEST(Tta, WhatIsWrittenComesBack) {
  const test::TempDir dir;
  for (const size_t frames : {0, 1, 46080, 88200}) {
    std::vector<double> values = FullScaleNoise(frames);
    // Noise that bursts out of silence makes the longest codes.
    std::fill_n(values.begin(), values.size() / 4, 0.0);
    ASSERT_TRUE(WriteInPieces(dir.Path("a.tta"), values));
    std::ranges::replace(values, -32767 * (1 / 32767.0), -32768 * (1 / 32767.0));
    EXPECT_TRUE(test::ReadAudio(dir.Path("a.tta")) == values) << frames << " frames";
  }
}

TEST(Tta, ValuesAreTruncatedAndClipped) {
  const test::TempDir dir;
  ASSERT_TRUE(WriteInPieces(dir.Path("a.tta"), std::vector{1.0, -1.0, 0.5, -0.99999, 7.0, -7.0}));
  std::vector<double> values = test::ReadAudio(dir.Path("a.tta"));
  for (double& value : values) value = std::round(value * 32767);
  EXPECT_THAT(values, ElementsAre(32767, -32768, 16384, -32767, 32767, -32768));
}

TEST(Tta, AFullDiskIsReportedAndKeepsTheOldFile) {
  const test::TempDir dir;
  ASSERT_TRUE(WriteInPieces(dir.Path("a.tta"), FullScaleNoise(50000)));
  const std::string old = dir.Read("a.tta");
  for (const size_t room : {size_t{0}, old.size() / 2, old.size() - 1}) {
    const Result<> written = [&] {
      const test::FullDisk disk(room);
      return WriteInPieces(dir.Path("a.tta"), FullScaleNoise(50000));
    }();
    ASSERT_FALSE(written) << room;
    EXPECT_THAT(written.error(), StartsWith("can't write to output file"));
    EXPECT_TRUE(dir.Read("a.tta") == old);
    EXPECT_THAT(ScanDir(dir.Path()), ElementsAre("a.tta"));
  }
}

TEST(Tta, ADamagedFrameIsSilentAndTheOthersPlay) {
  const test::TempDir dir;
  std::string bytes = test::EncodeAudio(".tta", test::Tone({.seconds = 3}));
  std::vector<double> expected = test::ReadAudio(dir.Write("a.tta", bytes));
  std::fill_n(expected.begin() + kFrameValues, kFrameValues, 0.0);
  bytes[bytes.size() / 2] ^= 1;
  EXPECT_TRUE(test::ReadAudio(dir.Write("a.tta", bytes)) == expected);
}

TEST(Tta, AForgedFrameWithAGoodCrcStaysInBounds) {
  std::mt19937 random(2);
  std::vector<int32_t> samples(60000);
  for (int round = 0; round < 100; ++round) {
    // Mostly ones, which drive the code's parameters and the filter's sums to their limits.
    std::string bytes(random() % 5000, '\xff');
    for (char& byte : bytes) byte = random() % (round + 1) ? byte : static_cast<char>(random());
    AppendCrc(bytes);
    EXPECT_FALSE(DecodeFrame({.channels = round % 6 + 1}, bytes, samples));
  }
}

}  // namespace
}  // namespace vexo::tta

#include <algorithm>
#include <cmath>

#include "libs/audiofile/block_decoder.h"
#include "libs/audiofile/levels.h"
#include "libs/audiofile/mp3_stream.h"

namespace vexo::audiofile {
namespace {

constexpr float kLeadingSilence = 32;
constexpr size_t kLevelWindowValues = 48;
constexpr double kMeanToPeakDb = 3;
constexpr int64_t kIntroSeconds = 10;

// Decoding backwards block by block would prime the decoder anew for each.
constexpr int64_t kBlocksPerBackwardStep = 64;

/// Reads MP3 files; a block is an MPEG frame. Their level is a short-term mean, not a peak.
class Mp3Decoder final : public BlockDecoder {
 public:
  explicit Mp3Decoder(const std::string& path) : BlockDecoder(path) {}

  Result<> Open() override {
    if (const Result<> opened = stream_.Open(); !opened) return opened;
    return SetFormat(stream_.SampleRate(), 2, stream_.FrameCount() * BlockFrames());
  }

  Result<size_t> ReadFloat(std::span<double> values) override {
    if (position_ == 0) SkipLeadingSilence(std::ssize(values) / 2);
    return BlockDecoder::ReadFloat(values);
  }

  int64_t SetCurrentTime(int64_t tenths) override {
    const bool is_inside = tenths >= 0 && tenths * FramesPerTenth() < NumFrames();
    return BlockDecoder::SetCurrentTime(is_inside ? tenths : 0);
  }

  Playtime Measure(double end_level_db) override {
    if (stream_.FrameCount() == 1) return {.tenths = WholeTenths(), .level_db = kMeanToPeakDb};
    double intro = 0;
    for (int64_t block = 0; block * BlockFrames() <= kIntroSeconds * SampleRate(); ++block) {
      intro = std::max(intro, Peak(Block(block)));
    }
    const double level_db = LevelToDb(SampledLevel());
    const int64_t last =
        LastLoudBlock(std::round(DbToLevel(level_db + end_level_db, kFullScale + 1)));
    return {.tenths = last > 0 ? last * BlockFrames() / FramesPerTenth() + 1 : WholeTenths(),
            .level_db = level_db + kMeanToPeakDb,
            .intro_db = LevelToDb(intro, kFullScale + 1)};
  }

 private:
  int64_t BlockFrames() const { return stream_.FrameLength(); }

  Result<> Decode(int64_t frame) override {
    const int64_t block = frame / BlockFrames();
    SetBlock(block * BlockFrames(), stream_.ReadFrame(block), 2, 16);
    return {};
  }

  Samples Block(int64_t block) { return SamplesAt(block * BlockFrames()).value_or(Samples()); }

  // Encoders put silence in front. It is sought only in the blocks that the first read touches.
  void SkipLeadingSilence(int64_t frames_wanted) {
    const Samples opening = Excerpt(0, (frames_wanted / BlockFrames() + 1) * BlockFrames());
    const auto sound = std::ranges::find_if(opening, [](float s) { return s > kLeadingSilence; });
    position_ = (sound - opening.begin()) / 2;
  }

  // Every second block of the sampled seconds, or of a short file.
  double SampledLevel() {
    const int64_t seconds = WholeTenths() / 10;
    const int64_t blocks =
        seconds < kMinSampledSeconds ? stream_.FrameCount() : SampleRate() / BlockFrames();
    double level = 0;
    for (const int64_t second : SampledSeconds(seconds)) {
      const int64_t first = second * SampleRate() / BlockFrames();
      for (int64_t block = first; block < first + blocks; block += 2) {
        level = std::max(level, LoudestWindow(Block(block), kLevelWindowValues));
      }
    }
    return level;
  }

  // A block is loud when the mean of either of its halves is above the threshold. 0 when none is.
  int64_t LastLoudBlock(double threshold) {
    int64_t last = 0;
    for (int64_t end = stream_.FrameCount(); last == 0 && end > 0; end -= kBlocksPerBackwardStep) {
      for (auto block = std::max<int64_t>(end - kBlocksPerBackwardStep, 0); block < end; ++block) {
        if (std::floor(LoudestWindow(Block(block), BlockFrames())) > threshold) last = block;
      }
    }
    return last;
  }

  Mp3Stream stream_{file_};
};

}  // namespace

std::unique_ptr<BlockDecoder> MakeMp3Decoder(const std::string& path) {
  return std::make_unique<Mp3Decoder>(path);
}

}  // namespace vexo::audiofile

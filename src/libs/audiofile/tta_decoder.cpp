#include <algorithm>
#include <cmath>
#include <optional>

#include "libs/audiofile/block_decoder.h"
#include "libs/audiofile/levels.h"
#include "libs/tta/decoder.h"

namespace vexo::audiofile {
namespace {

constexpr int64_t kIntroSeconds = 10;

// A block, the format's "frame", lasts 256/245 of a second.
int64_t BlockAt(int64_t second) { return second * 245 / 256; }
int64_t SecondOf(int64_t block) { return block * 256 / 245; }

/// Reads TTA files. Their level is the peak of the sampled blocks.
class TtaDecoder final : public BlockDecoder {
 public:
  explicit TtaDecoder(const std::string& path) : BlockDecoder(path) {}

  Result<> Open() override {
    auto decoder = tta::Decoder::Open(file_);
    if (!decoder) return Fail(decoder);
    decoder_ = std::move(*decoder);
    return SetFormat(Info().sample_rate, Info().channels, Info().samples);
  }

  int64_t SetCurrentTime(int64_t tenths) override {
    const int64_t block = BlockAt(tenths / 10);
    position_ = block * Info().FrameLength();
    return SecondOf(block) * 10;
  }

  Playtime Measure(double end_level_db) override {
    if (Info().Frames() <= 2) return MeasureShort(end_level_db);
    double peak = 0;
    for (const int64_t second : SampledSeconds(NumFrames() / SampleRate())) {
      peak = std::max(peak, Peak(Block(BlockAt(second))));
    }
    double intro = 0;
    for (int64_t block = 0; SecondOf(block) < kIntroSeconds; ++block) {
      intro = std::max(intro, Peak(Block(block)));
    }
    const double level_db = LevelToDb(peak);
    return {UsableTenths(level_db + end_level_db), level_db, LevelToDb(intro, kFullScale + 1)};
  }

 private:
  const tta::Info& Info() const { return decoder_->GetInfo(); }

  Result<> Decode(int64_t frame) override {
    const int64_t block = frame / Info().FrameLength();
    decoder_->ReadBlock(block, samples_);
    SetBlock(block * Info().FrameLength(), samples_, Info().channels, Info().bits);
    return {};
  }

  Samples Block(int64_t block) {
    return SamplesAt(block * Info().FrameLength()).value_or(Samples());
  }

  // A short file counts as being at full level. One that never gets near it is no worse for that:
  // its end is found from its own peak.
  Playtime MeasureShort(double end_level_db) {
    if (const int64_t tenths = UsableTenths(end_level_db)) return {.tenths = tenths};
    return {.tenths = UsableTenths(LevelToDb(Peak(Excerpt(0, NumFrames()))) + end_level_db)};
  }

  // Up to the last value above the threshold.
  int64_t UsableTenths(double threshold_db) {
    const double threshold = std::floor(DbToLevel(threshold_db));
    for (int64_t block = Info().Frames(); block-- > 0;) {
      const Samples samples = Block(block);
      const auto loud = std::find_if(samples.rbegin(), samples.rend(),
                                     [&](float sample) { return std::abs(sample) > threshold; });
      if (const int64_t values = samples.rend() - loud) {
        return (block * Info().FrameLength() + values / 2) / FramesPerTenth();
      }
    }
    return 0;
  }

  std::optional<tta::Decoder> decoder_;
  std::vector<int32_t> samples_;
};

}  // namespace

std::unique_ptr<BlockDecoder> MakeTtaDecoder(const std::string& path) {
  return std::make_unique<TtaDecoder>(path);
}

}  // namespace vexo::audiofile

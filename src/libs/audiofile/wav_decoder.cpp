#include <algorithm>
#include <cmath>
#include <optional>

#include "libs/audiofile/block_decoder.h"
#include "libs/audiofile/levels.h"
#include "libs/wave/wave_object.h"

namespace vexo::audiofile {
namespace {

constexpr int64_t kBlockFrames = 4096;

/// Reads WAV files. Their level is the peak of the sampled stretches.
class WavDecoder final : public BlockDecoder {
 public:
  explicit WavDecoder(const std::string& path) : BlockDecoder(path) {}

  Result<> Open() override {
    const auto wave = wave::WaveObject::Open(file_);
    if (!wave) return Fail(wave);
    wave_ = *wave;
    return SetFormat(wave_->SampleRate(), wave_->NumChannels(), wave_->NumFrames());
  }

  Playtime Measure(double end_level_db) override {
    if (NumFrames() <= FramesPerTenth()) return {};
    const double level_db = LevelToDb(SampledPeak());
    return {.tenths = UsableTenths(std::floor(DbToLevel(-std::abs(level_db + end_level_db)))),
            .level_db = level_db,
            .intro_db = LevelToDb(PeakOfTenths(0, 10))};
  }

 private:
  Result<> Decode(int64_t frame) override {
    wave_->ReadInt(frame, kBlockFrames, samples_);
    SetBlock(frame, samples_, wave_->NumChannels(), 16);
    return {};
  }

  // The measurement counts the file's own values, so in a mono file it reaches twice as far.
  int64_t Stretch() const { return 2 / wave_->NumChannels(); }

  double PeakOfTenths(int64_t first_tenth, int64_t tenths) {
    return Peak(Excerpt(first_tenth * FramesPerTenth(), tenths * FramesPerTenth() * Stretch()));
  }

  // The first half of each sampled second, or of a short file.
  double SampledPeak() {
    const int64_t seconds = WholeTenths() / 10;
    if (seconds < kMinSampledSeconds) return PeakOfTenths(0, (WholeTenths() + 1) / 2);
    double peak = 0;
    for (const int64_t second : SampledSeconds(seconds)) {
      peak = std::max(peak, PeakOfTenths(second * SampleRate() / FramesPerTenth(), 5));
    }
    return peak;
  }

  // Steps back from the end by tenths, and listens to the first half of each.
  int64_t UsableTenths(double threshold) {
    const int64_t step = FramesPerTenth();
    for (int64_t frame = NumFrames() - step; frame > 0; frame -= step) {
      const double loudest_pair =
          LoudestWindow(Excerpt(frame, step * Stretch() / 2), 2 * Stretch());
      if (std::floor(loudest_pair) > threshold) return frame / step + 1;
    }
    return WholeTenths();
  }

  std::optional<wave::WaveObject> wave_;
  std::vector<int32_t> samples_;
};

}  // namespace

std::unique_ptr<BlockDecoder> MakeWavDecoder(const std::string& path) {
  return std::make_unique<WavDecoder>(path);
}

}  // namespace vexo::audiofile

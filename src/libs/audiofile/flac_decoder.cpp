#include <algorithm>
#include <cmath>

#include "libs/audiofile/block_decoder.h"
#include "libs/audiofile/flac_stream.h"
#include "libs/audiofile/levels.h"

namespace vexo::audiofile {
namespace {

constexpr int64_t kWhollyMeasuredSeconds = 200;
constexpr size_t kSampledWindows = 5;
constexpr double kLevelRaiseDb = 0.85;
constexpr size_t kEndWindowValues = 64;

/// All that the measurement keeps of a tenth of a second.
struct Tenth {
  float peak;
  float loudest_window;
};

double PeakOfTenths(std::span<const Tenth> tenths, size_t first, size_t count) {
  float peak = 0;
  for (size_t i = first; i < std::min(first + count, tenths.size()); ++i) {
    peak = std::max(peak, tenths[i].peak);
  }
  return peak;
}

double SampledPeak(std::span<const Tenth> tenths, int64_t seconds) {
  if (seconds < kWhollyMeasuredSeconds) return PeakOfTenths(tenths, 0, tenths.size());
  std::vector<int64_t> starts = SampledSeconds(seconds);
  starts.resize(kSampledWindows);
  double peak = 0;
  for (const int64_t second : starts) peak = std::max(peak, PeakOfTenths(tenths, second * 10, 10));
  return peak;
}

/// Reads FLAC files. Measuring decodes all of the file once, which also finds any damage.
class FlacDecoder final : public BlockDecoder {
 public:
  explicit FlacDecoder(const std::string& path) : BlockDecoder(path) {}

  Result<> Open() override {
    if (const Result<> opened = stream_.Open(); !opened) return opened;
    const auto& info = stream_.Info();
    // An encoder that wrote to a pipe could not go back to fill in the length.
    const auto frames = static_cast<int64_t>(info.total_samples);
    return SetFormat(info.sample_rate, static_cast<int>(info.channels),
                     frames > 0 ? frames : CountFrames());
  }

  int64_t SetCurrentTime(int64_t tenths) override {
    const auto& info = stream_.Info();
    position_ = tenths * FramesPerTenth();
    const bool is_inside = position_ >= 0 && position_ < NumFrames();
    if (info.min_blocksize == info.max_blocksize) position_ -= position_ % info.max_blocksize;
    if (!is_inside || !stream_.Seek(position_)) position_ = 0;
    return position_ / FramesPerTenth();
  }

  Playtime Measure(double end_level_db) override {
    std::vector<Tenth> tenths;
    int64_t frames = 0;
    for (Samples samples; !(samples = Excerpt(frames, FramesPerTenth())).empty();) {
      tenths.push_back({static_cast<float>(Peak(samples)),
                        static_cast<float>(LoudestWindow(samples, kEndWindowValues))});
      frames += std::ssize(samples) / 2;
    }
    if (!SamplesAt(frames)) return {};

    const int64_t whole_tenths = frames / FramesPerTenth();
    const bool is_one_block = frames <= stream_.Info().max_blocksize;
    double level_db = LevelToDb(is_one_block ? 0 : SampledPeak(tenths, whole_tenths / 10));
    if (level_db < -kLevelRaiseDb) level_db += kLevelRaiseDb;

    const double threshold = std::floor(DbToLevel(level_db - std::abs(end_level_db)));
    int64_t usable = whole_tenths;
    if (frames > FramesPerTenth()) {
      do --usable;
      while (usable > 0 && std::floor(tenths[usable].loudest_window) <= threshold);
    }
    if (usable < 1) return {.level_db = level_db};
    return {usable, level_db, LevelToDb(PeakOfTenths(tenths, 0, 10))};
  }

 private:
  int64_t CountFrames() {
    while (stream_.Next() && !stream_.Current().samples.empty()) continue;
    return stream_.Current().EndFrame();
  }

  Result<> Decode(int64_t frame) override {
    const FlacStream::Block& block = stream_.Current();
    Result<> decoded = frame < block.first_frame ? stream_.Open() : Result<>();
    while (decoded && frame >= block.EndFrame()) {
      decoded = stream_.Next();
      if (block.samples.empty()) break;
    }
    SetBlock(block.first_frame, block.samples, block.channels, block.bits);
    return decoded;
  }

  FlacStream stream_{file_};
};

}  // namespace

std::unique_ptr<BlockDecoder> MakeFlacDecoder(const std::string& path) {
  return std::make_unique<FlacDecoder>(path);
}

}  // namespace vexo::audiofile

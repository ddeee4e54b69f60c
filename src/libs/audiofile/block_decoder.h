#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "libs/audiofile/file_decoder.h"
#include "libs/funcs/input_file.h"

namespace vexo::audiofile {

/// Inside the readers, samples are interleaved stereo on the 16-bit scale. A float holds a 24-bit
/// sample exactly, as a fraction.
using Samples = std::span<const float>;

inline constexpr double kFullScale = 32767;

/// What the readers share. A format supplies blocks of its own size; this reads across them, from
/// any position.
class BlockDecoder : public FileDecoder {
 public:
  /// Reads the file's header. Called once, before all else.
  virtual Result<> Open() = 0;

  virtual Playtime Measure(double end_level_db) = 0;

  const InputFile& File() const { return file_; }

  int SampleRate() const final { return sample_rate_; }
  int64_t NumFrames() const final { return num_frames_; }
  Result<size_t> ReadFloat(std::span<double> values) override;
  int64_t SetCurrentTime(int64_t tenths) override;

 protected:
  explicit BlockDecoder(const std::string& path) : file_(path) {}

  /// Hands the block that holds `frame` to `SetBlock`, or nothing when the audio ends before it.
  virtual Result<> Decode(int64_t frame) = 0;

  /// Refuses what the player cannot play.
  Result<> SetFormat(int64_t sample_rate, int channels, int64_t num_frames);

  /// Takes a block's interleaved samples as the file has them.
  void SetBlock(int64_t first_frame, std::span<const int32_t> samples, int channels, int bits);

  /// The samples from `frame` to the end of its block; none at the end of the audio.
  Result<Samples> SamplesAt(int64_t frame);

  /// A stretch of the file, cut short by its end or a failure. Valid until the next call.
  Samples Excerpt(int64_t first_frame, int64_t frames);

  int64_t FramesPerTenth() const { return sample_rate_ / 10; }
  int64_t WholeTenths() const { return num_frames_ / FramesPerTenth(); }

  InputFile file_;
  int64_t position_ = 0;  // The frame that `ReadFloat` delivers next.

 private:
  int sample_rate_ = 0;
  int64_t num_frames_ = 0;
  std::vector<float> block_;
  int64_t block_start_ = 0;
  std::vector<float> excerpt_;
};

std::unique_ptr<BlockDecoder> MakeFlacDecoder(const std::string& path);
std::unique_ptr<BlockDecoder> MakeMp3Decoder(const std::string& path);
std::unique_ptr<BlockDecoder> MakeTtaDecoder(const std::string& path);
std::unique_ptr<BlockDecoder> MakeWavDecoder(const std::string& path);

}  // namespace vexo::audiofile

#pragma once

#include <cstdint>
#include <vector>

#include "libs/funcs/input_file.h"

namespace vexo::wave {

/// Reads the samples of a 16-bit PCM WAV file. The file must outlive it.
class WaveObject {
 public:
  static Result<WaveObject> Open(InputFile& file);

  int NumChannels() const { return channels_; }
  int64_t SampleRate() const { return sample_rate_; }

  /// What the file really holds, when that is less than its header claims.
  int64_t NumFrames() const { return frames_; }

  /// The interleaved samples of `count` frames from `first` on; fewer at the end.
  void ReadInt(int64_t first, int64_t count, std::vector<int32_t>& samples);

 private:
  explicit WaveObject(InputFile& file) : file_(&file) {}

  Result<> ReadFormat(int64_t offset, int64_t size);
  int64_t BytesPerFrame() const { return 2 * channels_; }

  InputFile* file_;
  int channels_ = 0;
  int64_t sample_rate_ = 0;
  int64_t frames_ = 0;
  int64_t data_offset_ = 0;
};

}  // namespace vexo::wave

#pragma once

#include <mpg123.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "libs/audiofile/mp3_index.h"

namespace vexo::audiofile {

/// Decodes any frame of an MP3 file with libmpg123; quickest when they are asked for in order.
/// The file must outlive it.
class Mp3Stream {
 public:
  explicit Mp3Stream(InputFile& file) : file_(file), index_(file) {}

  Result<> Open();

  int SampleRate() const { return first_.sample_rate; }
  int64_t FrameLength() const { return first_.length; }
  int64_t FrameCount() const { return index_.Count(); }

  /// A frame's interleaved 16-bit stereo; silence when it is damaged. Valid until the next call.
  std::span<const int32_t> ReadFrame(int64_t index);

 private:
  void Restart();
  void DecodeNext();

  InputFile& file_;
  Mp3Index index_;
  Mp3Frame first_{};
  std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> decoder_{nullptr, mpg123_delete};

  int64_t next_index_ = 0;
  std::optional<Mp3Frame> next_;
  std::vector<int32_t> samples_;
};

}  // namespace vexo::audiofile

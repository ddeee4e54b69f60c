#pragma once

#include <FLAC/stream_decoder.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "libs/funcs/input_file.h"

namespace vexo::audiofile {

/// libFLAC over an `InputFile`, a block at a time. The file must outlive it.
class FlacStream {
 public:
  struct Block {
    int64_t first_frame = 0;
    int channels = 1;
    int bits = 16;
    std::vector<int32_t> samples;  ///< Interleaved; none at the end of the stream.

    int64_t EndFrame() const { return first_frame + std::ssize(samples) / channels; }
  };

  explicit FlacStream(InputFile& file) : file_(file) {}
  FlacStream(const FlacStream&) = delete;
  FlacStream& operator=(const FlacStream&) = delete;

  /// Reads the stream information. Called again, it starts over.
  Result<> Open();

  const FLAC__StreamMetadata_StreamInfo& Info() const { return info_; }
  const Block& Current() const { return block_; }

  /// Decodes the next block. Damage between two blocks is a failure, and it sticks until a seek;
  /// what follows the last whole block, such as a cut one or a tag, is just the end.
  Result<> Next();

  /// Makes the current block begin at `frame`; when it cannot, the stream is back at its start.
  bool Seek(int64_t frame);

 private:
  struct Callbacks;

  InputFile& file_;
  int64_t offset_ = 0;
  FLAC__StreamMetadata_StreamInfo info_{};
  Block block_;
  const char* damage_ = nullptr;
  Result<> state_;
  std::unique_ptr<FLAC__StreamDecoder, decltype(&FLAC__stream_decoder_delete)> decoder_{
      nullptr, FLAC__stream_decoder_delete};
};

}  // namespace vexo::audiofile

#pragma once

#include <cstdint>
#include <vector>

#include "libs/funcs/input_file.h"
#include "libs/tta/format.h"

namespace vexo::tta {

/// Decodes the frames of a TTA1 file, in any order. The file must outlive it.
class Decoder {
 public:
  static Result<Decoder> Open(InputFile& file);

  /// Of a file that was cut, only the whole frames count.
  const Info& GetInfo() const { return info_; }

  /// The interleaved samples of a frame below `GetInfo().Frames()`; silence when it is damaged.
  void ReadBlock(int64_t frame, std::vector<int32_t>& samples);

 private:
  Decoder(InputFile& file, const Info& info) : file_(&file), info_(info) {}

  Result<> ReadSeekTable();
  int64_t ValuesIn(int64_t frame) const;

  InputFile* file_;
  Info info_;
  std::vector<int64_t> offsets_;  // Of every frame, and of the end of the last.
};

}  // namespace vexo::tta

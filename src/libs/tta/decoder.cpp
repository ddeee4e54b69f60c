#include "libs/tta/decoder.h"

#include <algorithm>

#include "libs/funcs/bytes.h"
#include "libs/tta/frame.h"

namespace vexo::tta {

Result<Decoder> Decoder::Open(InputFile& file) {
  const Result<Info> info = DecodeHeader(file.Read(0, kHeaderBytes));
  if (!info) return Fail(info);
  Decoder decoder(file, *info);
  if (const Result<> table = decoder.ReadSeekTable(); !table) return Fail(table);
  return decoder;
}

Result<> Decoder::ReadSeekTable() {
  constexpr int64_t kEntryBytes = 4;
  const int64_t table_bytes = info_.Frames() * kEntryBytes + kCrcBytes;
  const std::string_view table = file_->Read(kHeaderBytes, table_bytes);
  if (std::ssize(table) != table_bytes || !EndsWithCrc(table)) return Fail("file seek error");

  offsets_.push_back(kHeaderBytes + table_bytes);
  for (int64_t frame = 0; frame < info_.Frames(); ++frame) {
    const int64_t bytes = LittleEndian(table.substr(frame * kEntryBytes, kEntryBytes));
    // A value takes a bit at the least, so a small file cannot pose as days of audio.
    if (bytes * 8 < ValuesIn(frame) || offsets_.back() + bytes > file_->Size()) {
      info_.samples = frame * info_.FrameLength();
      break;
    }
    offsets_.push_back(offsets_.back() + bytes);
  }
  return {};
}

int64_t Decoder::ValuesIn(int64_t frame) const {
  const int64_t length = info_.FrameLength();
  return std::min(length, info_.samples - frame * length) * info_.channels;
}

void Decoder::ReadBlock(int64_t frame, std::vector<int32_t>& samples) {
  samples.resize(ValuesIn(frame));
  const std::string_view bytes =
      file_->Read(offsets_[frame], offsets_[frame + 1] - offsets_[frame]);
  if (!DecodeFrame(info_, bytes, samples)) std::ranges::fill(samples, 0);
}

}  // namespace vexo::tta

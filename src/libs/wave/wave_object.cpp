#include "libs/wave/wave_object.h"

#include <algorithm>
#include <string>

#include "libs/funcs/bytes.h"

namespace vexo::wave {
namespace {

constexpr int64_t kRiffHeaderBytes = 12;
constexpr int64_t kChunkHeaderBytes = 8;
constexpr int64_t kFormatBytes = 16;
constexpr uint32_t kPcm = 1;

// These bytes end up in the log.
std::string Printable(std::string_view bytes) {
  std::string text(bytes);
  std::ranges::replace_if(
      text, [](char c) { return c < ' ' || c > '~'; }, '?');
  return text;
}

}  // namespace

Result<WaveObject> WaveObject::Open(InputFile& file) {
  if (const auto id = file.Read(0, 4); id != "RIFF") {
    return Fail("invalid wav id: {}", Printable(id));
  }
  WaveObject wave(file);
  for (int64_t offset = kRiffHeaderBytes;;) {
    const std::string_view header = file.Read(offset, kChunkHeaderBytes);
    if (header.size() < kChunkHeaderBytes) return Fail("invalid file format: {}", kPcm);
    const int64_t size = LittleEndian(header.substr(4));
    offset += kChunkHeaderBytes;

    if (header.starts_with("fmt ")) {
      if (const Result<> format = wave.ReadFormat(offset, size); !format) return Fail(format);
    } else if (header.starts_with("data") && wave.channels_ > 0) {
      wave.data_offset_ = offset;
      wave.frames_ = std::min(size, file.Size() - offset) / wave.BytesPerFrame();
      return wave;
    }
    offset += size + size % 2;  // Chunks start on even offsets.
  }
}

Result<> WaveObject::ReadFormat(int64_t offset, int64_t size) {
  const std::string_view format = file_->Read(offset, std::min(size, kFormatBytes));
  if (format.size() < kFormatBytes) return Fail("invalid chunksize: {}", format.size());
  if (LittleEndian(format.substr(0, 2)) != kPcm) {
    return Fail("invalid file format, only pcm wav can be played");
  }
  if (const uint32_t bits = LittleEndian(format.substr(14, 2)); bits != 16) {
    return Fail("only 16 bit wav is valid. This is is {} bit", bits);
  }
  channels_ = static_cast<int>(LittleEndian(format.substr(2, 2)));
  sample_rate_ = LittleEndian(format.substr(4, 4));
  if (channels_ == 0) return Fail("invalid number of channels: 0");
  return {};
}

void WaveObject::ReadInt(int64_t first, int64_t count, std::vector<int32_t>& samples) {
  const std::string_view bytes = file_->Read(data_offset_ + first * BytesPerFrame(),
                                             std::min(count, frames_ - first) * BytesPerFrame());
  samples.resize(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(LittleEndian({&bytes[2 * i], 2}));
  }
}

}  // namespace vexo::wave

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/result.h"

// The layout of a TTA1 file: a header, a table of the frames' sizes, and the frames. Each of them
// ends with its CRC-32. Here a frame is about a second of audio that decodes on its own.
namespace vexo::tta {

inline constexpr size_t kHeaderBytes = 22;
inline constexpr size_t kCrcBytes = 4;
inline constexpr int kMaxChannels = 6;

/// What the header says of the audio.
struct Info {
  int channels = 2;
  int bits = 16;
  int64_t sample_rate = 0;
  int64_t samples = 0;  ///< Per channel.

  /// The samples per channel in every frame but the last.
  int64_t FrameLength() const { return 256 * sample_rate / 245; }
  int64_t Frames() const { return (samples + FrameLength() - 1) / FrameLength(); }
};

/// Fails for audio that the format cannot hold.
Result<> Validate(const Info& info);

Result<Info> DecodeHeader(std::string_view bytes);

/// All that precedes the first frame: the header and the seek table.
std::string EncodeHeader(const Info& info, std::span<const uint32_t> frame_sizes);

void AppendCrc(std::string& bytes);
bool EndsWithCrc(std::string_view bytes);

}  // namespace vexo::tta

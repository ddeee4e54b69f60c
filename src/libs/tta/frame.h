#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "libs/tta/format.h"

namespace vexo::tta {

/// One frame's interleaved samples as the file holds them, the CRC included.
std::string EncodeFrame(const Info& info, std::span<const int32_t> samples);

/// Fills `samples`, which must have the frame's length. False when the frame is damaged.
bool DecodeFrame(const Info& info, std::string_view bytes, std::span<int32_t> samples);

}  // namespace vexo::tta

#pragma once

#include <string_view>

#include "gui/zunt/texture.h"
#include "platform/result.h"

namespace vexo::zunt {

/// Decodes the bytes of a PNG file.
Result<RgbaImage> DecodePng(std::string_view bytes);

}  // namespace vexo::zunt

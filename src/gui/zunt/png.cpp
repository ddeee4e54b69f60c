#include "gui/zunt/png.h"

#include <png.h>

namespace vexo::zunt {

Result<RgbaImage> DecodePng(std::string_view bytes) {
  png_image png = {.version = PNG_IMAGE_VERSION};
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    return Fail("png: {}", png.message);
  }
  png.format = PNG_FORMAT_RGBA;
  RgbaImage image = {{static_cast<int>(png.width), static_cast<int>(png.height)},
                     std::vector<uint8_t>(PNG_IMAGE_SIZE(png))};
  if (!png_image_finish_read(&png, nullptr, image.Pixels.data(), 0, nullptr)) {
    return Fail("png: {}", png.message);
  }
  return image;
}

}  // namespace vexo::zunt

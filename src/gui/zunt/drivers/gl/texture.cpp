#include "gui/zunt/drivers/gl/texture.h"

#include <algorithm>
#include <cmath>

#include "libs/funcs/numbers.h"
#include "platform/result.h"

namespace vexo::zunt::gl {

void RequireWhole(const RgbaImage& image) {
  if (image.Size.W < 0 || std::ssize(image.Pixels) != 4 * image.Size.Area()) {
    Panic("Unsupported image type");
  }
}

Texture::Texture(RgbaImage image, float pixels_per_dip)
    : format_(Format::kPremultipliedRgba),
      size_pixels_(image.Size),
      pixels_per_dip_(pixels_per_dip) {
  RequireWhole(image);
  pixels_ = std::move(image.Pixels);
  for (size_t alpha = 3; alpha < pixels_.size(); alpha += 4) {
    for (size_t i = alpha - 3; i < alpha; ++i) {
      pixels_[i] = static_cast<uint8_t>((pixels_[i] * pixels_[alpha] + 127) / 255);
    }
  }
}

Texture::Texture(zunt::Size size)
    : format_(Format::kAlpha), size_pixels_(size), pixels_(size.Area()) {}

Size Texture::Size() const {
  const double dips_per_pixel = 1 / pixels_per_dip_;
  return {Truncate<int>(std::ceil(size_pixels_.W * dips_per_pixel)),
          Truncate<int>(std::ceil(size_pixels_.H * dips_per_pixel))};
}

void Texture::CopyMask(Rect where, std::span<const uint8_t> coverage) {
  for (int row = 0; row < where.H(); ++row) {
    std::ranges::copy(coverage.subspan(row * where.W(), where.W()),
                      pixels_.begin() + (where.Min.Y + row) * size_pixels_.W + where.Min.X);
  }
  serial_ = Serial();
}

}  // namespace vexo::zunt::gl

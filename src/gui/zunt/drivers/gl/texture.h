#pragma once

#include <span>
#include <vector>

#include "gui/zunt/drivers/gl/serial.h"
#include "gui/zunt/texture.h"

namespace vexo::zunt::gl {

/// A picture in main memory, which a context uploads when it first draws it.
class Texture final : public zunt::Texture {
 public:
  enum class Format { kPremultipliedRgba, kAlpha };

  /// Premultiplies the picture, so that stretching it leaves no fringe around transparent parts.
  Texture(RgbaImage image, float pixels_per_dip);

  /// A cleared alpha picture of one pixel per dip.
  explicit Texture(zunt::Size size);

  zunt::Size Size() const override;
  zunt::Size SizePixels() const override { return size_pixels_; }
  Format PixelFormat() const { return format_; }
  std::span<const uint8_t> Pixels() const { return pixels_; }
  Serial Identity() const { return serial_; }

  /// Replaces a part of an alpha picture, which thereby becomes a new texture.
  void CopyMask(Rect where, std::span<const uint8_t> coverage);

 private:
  Format format_;
  zunt::Size size_pixels_;
  std::vector<uint8_t> pixels_;
  float pixels_per_dip_ = 1;
  Serial serial_;
};

/// Stops the program unless the picture has as many pixels as its size says.
void RequireWhole(const RgbaImage& image);

}  // namespace vexo::zunt::gl

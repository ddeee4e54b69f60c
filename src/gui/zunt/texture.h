#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/zunt/math/geometry.h"

namespace vexo::zunt {

/// A picture in memory: rows from the top, four bytes to a pixel, with straight alpha.
struct RgbaImage {
  zunt::Size Size;
  std::vector<uint8_t> Pixels;
};

/// A picture that a canvas can draw.
class Texture {
 public:
  virtual ~Texture() = default;

  /// In dips, rounded up.
  virtual zunt::Size Size() const = 0;
  virtual zunt::Size SizePixels() const = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace vexo::zunt

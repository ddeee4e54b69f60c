#include "support/screen/screenshot.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>

#include "platform/result.h"

namespace vexo::test {

bool Pixel::IsNear(Pixel other, int tolerance) const {
  return std::max({std::abs(r - other.r), std::abs(g - other.g), std::abs(b - other.b)}) <=
         tolerance;
}

std::ostream& operator<<(std::ostream& out, Pixel pixel) {
  return out << fmt::format("({}, {}, {})", pixel.r, pixel.g, pixel.b);
}

Pixel Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) {
    Panic(fmt::format("({}, {}) is outside a screenshot of {} x {}", x, y, width, height));
  }
  const uint8_t* pixel = &rgb[3 * (y * width + x)];
  return {pixel[0], pixel[1], pixel[2]};
}

int Screenshot::Count(Pixel colour, Area area, int tolerance) const {
  int count = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) count += At(x, y).IsNear(colour, tolerance);
  }
  return count;
}

void Screenshot::SavePng(const std::string& path) const {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = width;
  png.height = height;
  png.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr)) Panic(png.message);
}

void Screenshot::SaveForViewing(const std::string& name) const {
  if (const char* folder = std::getenv("VEXO_SCREENSHOTS"))
    SavePng(fmt::format("{}/{}.png", folder, name));
}

}  // namespace vexo::test

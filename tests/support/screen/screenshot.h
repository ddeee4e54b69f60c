#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace vexo::test {

/// A colour on the screen, 0 to 255 per channel.
struct Pixel {
  int r = 0, g = 0, b = 0;

  bool IsNear(Pixel other, int tolerance = 1) const;
  bool operator==(const Pixel&) const = default;
  friend std::ostream& operator<<(std::ostream& out, Pixel pixel);
};

/// A rectangle of the screen or of a screenshot.
struct Area {
  int x = 0, y = 0, width = 0, height = 0;

  bool operator==(const Area&) const = default;
};

/// What a part of the screen showed at one moment.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  ///< Top row first.

  Pixel At(int x, int y) const;

  /// How many pixels of the area are near the colour.
  int Count(Pixel colour, Area area, int tolerance = 1) const;

  void SavePng(const std::string& path) const;
  /// Saves `name`.png in the folder that VEXO_SCREENSHOTS names, if it is set, to be looked at.
  void SaveForViewing(const std::string& name) const;
  bool operator==(const Screenshot&) const = default;
};

}  // namespace vexo::test

#pragma once

#include <cstdint>

#include "gui/zunt/math/geometry.h"
#include "libs/funcs/numbers.h"

namespace vexo::zunt::gl {

/// Pixels per dip, in 16.16 fixed point. Conversions round down.
class Resolution {
 public:
  Resolution() = default;
  Resolution(int64_t pixels, int64_t dips)
      : fixed_(FloatToInt(static_cast<float>(pixels) / dips * kOne)) {}

  int IntDipsToPixels(int64_t dips) const { return Truncate<int>(dips * fixed_ >> 16); }
  Point PointDipsToPixels(Point p) const { return {IntDipsToPixels(p.X), IntDipsToPixels(p.Y)}; }
  Rect RectDipsToPixels(Rect r) const {
    return {PointDipsToPixels(r.Min), PointDipsToPixels(r.Max)};
  }
  float DipsToPixels() const { return static_cast<float>(fixed_) / kOne; }

 private:
  static constexpr int kOne = 1 << 16;

  int64_t fixed_ = kOne;
};

}  // namespace vexo::zunt::gl

#pragma once

#include <algorithm>
#include <cstdint>

#include "gui/zunt/math/vector.h"

// Positions and sizes are whole dips: one dip is one pixel at GUI scale 1.
namespace vexo::zunt {

/// Limits `x` to `min`..`max`. The bounds may cross; a value below `min` then gives `min`.
constexpr int Clamp(int x, int min, int max) { return x < min ? min : x > max ? max : x; }

/// Margins on the left, top, right and bottom.
struct Spacing {
  int L = 0, T = 0, R = 0, B = 0;

  constexpr int W() const { return L + R; }
  constexpr int H() const { return T + B; }
  bool operator==(const Spacing&) const = default;
};

/// A width and a height.
struct Size {
  int W = 0, H = 0;

  constexpr int64_t Area() const { return int64_t{W} * H; }
  constexpr Size Clamp(Size min, Size max) const {
    return {zunt::Clamp(W, min.W, max.W), zunt::Clamp(H, min.H, max.H)};
  }
  /// May become negative.
  constexpr Size Contract(Spacing s) const { return {W - s.W(), H - s.H()}; }
  constexpr Size Max(Size o) const { return {std::max(W, o.W), std::max(H, o.H)}; }
  constexpr Size ScaleS(float f) const {
    return {static_cast<int>(W * f), static_cast<int>(H * f)};
  }
  bool operator==(const Size&) const = default;
};

inline constexpr Size ZeroSize{0, 0};
/// What a layout offers when there is no bound.
inline constexpr Size MaxSize{1 << 30, 1 << 30};

/// A position; in a control, relative to its top-left corner.
struct Point {
  int X = 0, Y = 0;

  constexpr Point operator+(Point p) const { return {X + p.X, Y + p.Y}; }
  constexpr Point operator-(Point p) const { return {X - p.X, Y - p.Y}; }
  constexpr Point Min(Point p) const { return {std::min(X, p.X), std::min(Y, p.Y)}; }
  constexpr Point Max(Point p) const { return {std::max(X, p.X), std::max(Y, p.Y)}; }
  constexpr Point ScaleS(float f) const {
    return {static_cast<int>(X * f), static_cast<int>(Y * f)};
  }
  constexpr zunt::Size Size() const { return {X, Y}; }
  constexpr zunt::Vec2 Vec2() const { return {static_cast<float>(X), static_cast<float>(Y)}; }
  bool operator==(const Point&) const = default;
};

/// A rectangle: `Min` is inside it, `Max` is outside.
struct Rect {
  Point Min, Max;

  constexpr int W() const { return Max.X - Min.X; }
  constexpr int H() const { return Max.Y - Min.Y; }
  constexpr zunt::Size Size() const { return {W(), H()}; }
  constexpr Point Mid() const {
    return {static_cast<int>((int64_t{Min.X} + Max.X) / 2),
            static_cast<int>((int64_t{Min.Y} + Max.Y) / 2)};
  }
  constexpr Rect Offset(Point p) const { return {Min + p, Max + p}; }
  constexpr Rect Contract(Spacing s) const {
    return {Min + Point{s.L, s.T}, Max - Point{s.R, s.B}};
  }
  constexpr bool ContainsX(int x) const { return Min.X <= x && x < Max.X; }
  constexpr bool Contains(Point p) const { return ContainsX(p.X) && Min.Y <= p.Y && p.Y < Max.Y; }
  constexpr bool Overlaps(Rect o) const {
    const Rect common{Min.Max(o.Min), Max.Min(o.Max)};
    return common.W() > 0 && common.H() > 0;
  }
  constexpr Rect Canon() const { return {Min.Min(Max), Min.Max(Max)}; }
  /// Of two rectangles that do not overlap this is the gap between them: test `Overlaps` first.
  constexpr Rect Intersect(Rect o) const { return Rect{Min.Max(o.Min), Max.Min(o.Max)}.Canon(); }
  bool operator==(const Rect&) const = default;
};

constexpr Rect NewRect(int min_x, int min_y, int max_x, int max_y) {
  return {{min_x, min_y}, {max_x, max_y}};
}

constexpr Rect CombineToRect(Point p, Size s) { return {p, p + Point{s.W, s.H}}; }

}  // namespace vexo::zunt

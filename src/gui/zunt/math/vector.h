#pragma once

#include <array>
#include <cmath>
#include <string>

namespace vexo::zunt {

constexpr float Clampf(float x, float min, float max) { return x < min ? min : x > max ? max : x; }
constexpr float Saturate(float x) { return Clampf(x, 0, 1); }
constexpr float Lerpf(float a, float b, float t) { return a + (b - a) * t; }

/// A point or a direction in the shape builder.
struct Vec2 {
  float X = 0, Y = 0;

  constexpr Vec2 operator+(Vec2 v) const { return {X + v.X, Y + v.Y}; }
  constexpr Vec2 operator-(Vec2 v) const { return {X - v.X, Y - v.Y}; }
  constexpr Vec2 operator*(float s) const { return {X * s, Y * s}; }
  constexpr Vec2 operator/(float s) const { return {X / s, Y / s}; }
  constexpr float Dot(Vec2 v) const { return X * v.X + Y * v.Y; }
  constexpr float Cross(Vec2 v) const { return X * v.Y - Y * v.X; }
  constexpr Vec2 Tangent() const { return {-Y, X}; }
  constexpr float SqrLen() const { return Dot(*this); }
  float Len() const { return std::sqrt(SqrLen()); }
  /// The zero vector stays as it is.
  Vec2 Normalize() const {
    const float length = Len();
    return length == 0 ? Vec2{} : *this * (1 / length);
  }
  bool operator==(const Vec2&) const = default;
};

/// Three floats, for the triangulation.
struct Vec3 {
  float X = 0, Y = 0, Z = 0;

  constexpr float Dot(Vec3 v) const { return X * v.X + Y * v.Y + Z * v.Z; }
};

/// Four floats, as a shader takes them.
struct Vec4 {
  float X = 0, Y = 0, Z = 0, W = 0;
};

/// A 3-by-3 matrix, as a shader takes it.
using Mat3 = std::array<float, 9>;

/// The matrix in a box, three values to a line, for diagnostics.
std::string ToString(const Mat3& matrix);

}  // namespace vexo::zunt

#include "gui/zunt/drivers/gl/polygon_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gui/zunt/drivers/gl/triangulate.h"
#include "libs/funcs/numbers.h"

namespace vexo::zunt::gl {
namespace {

constexpr float kStraightCosine = -0.99999f;
constexpr int kMaxArcSteps = 256;

float Sin(double angle) { return static_cast<float>(std::sin(angle)); }
float Cos(double angle) { return static_cast<float>(std::cos(angle)); }

struct Corner {
  Vec2 position;
  float radius;
};

std::vector<Corner> PruneDuplicates(const Polygon& polygon) {
  std::vector<Corner> corners;
  for (size_t i = 0; i < polygon.size(); ++i) {
    if (i > 0 && polygon[i].Position == polygon[i - 1].Position) continue;
    corners.push_back({polygon[i].Position.Vec2(), std::max(0.0f, polygon[i].RoundedRadius)});
  }
  return corners;
}

/// The band that a pen leaves: pairs of an outer and an inner point.
class Outline {
 public:
  explicit Outline(float pen_width) : pen_width_(pen_width) {}

  /// A square cut across the band at `point`, on an edge that runs from `from` to `to`.
  void Cut(Vec2 point, Vec2 from, Vec2 to) {
    Add(point, point - (from - to).Normalize().Tangent() * pen_width_);
  }

  void Segment(Vec2 previous, Corner corner, Vec2 next);

  void Close() {
    if (!strip_.empty()) Add(strip_[0], strip_[1]);
  }

  const std::vector<Vec2>& Strip() const { return strip_; }

  std::vector<Vec2> InnerPoints() const {
    std::vector<Vec2> points;
    for (size_t i = 1; i < strip_.size(); i += 2) points.push_back(strip_[i]);
    return points;
  }

 private:
  void Add(Vec2 outer, Vec2 inner) { strip_.insert(strip_.end(), {outer, inner}); }

  float pen_width_;
  std::vector<Vec2> strip_;
};

void Outline::Segment(Vec2 previous, Corner corner, Vec2 next) {
  const Vec2 apex = corner.position;
  const Vec2 edge_in = apex - previous, edge_out = apex - next;
  const float shorter_edge = std::min(edge_in.Len(), edge_out.Len());
  if (shorter_edge == 0) return;

  const Vec2 u = edge_in / edge_in.Len(), v = edge_out / edge_out.Len();
  const float cosine = u.Dot(v);
  if (cosine < kStraightCosine) return Cut(apex, apex, next);

  const Vec2 bisector = (u + v).Normalize();
  const auto inward = [&](float distance) { return apex - bisector * distance; };
  if (cosine >= 1 || edge_in.Cross(edge_out) == 0) {  // The outline doubles back on itself.
    if (corner.radius > 0) Add(inward(shorter_edge / 2), inward(shorter_edge / 2));
    return;
  }

  // The arc touches each edge no further than half-way along the shorter one.
  const float half_angle = static_cast<float>(std::acos(double{cosine})) / 2;
  const float max_distance = shorter_edge / (2 * Cos(half_angle));
  float radius = corner.radius;
  float distance = radius / Sin(half_angle);
  if (distance > max_distance) {
    distance = max_distance;
    radius = Sin(half_angle) * distance;
  }

  const bool convex = u.Tangent().Dot(v) <= 0;
  const float side = convex ? 1 : -1;
  const float half_sweep = side * (std::numbers::pi_v<float> / 2 - half_angle);
  const bool mitred = convex && pen_width_ > radius;
  const Vec2 mitre = inward(std::min(pen_width_ / Sin(half_angle), max_distance));

  const int steps = std::min(Truncate<int>(half_angle * distance), kMaxArcSteps) + 1;
  for (int step = 0; step < steps; ++step) {
    const float angle = steps < 2 ? 0 : -half_sweep + 2 * half_sweep * step / (steps - 1);
    const Vec2 direction = bisector * Cos(angle) + bisector.Tangent() * Sin(angle);
    const Vec2 outer = inward(distance) + direction * radius;
    Add(outer, mitred ? mitre : outer - direction * (side * pen_width_));
  }
}

std::optional<Shape> ToShape(const std::vector<Vec2>& points, DrawMode mode) {
  if (points.empty()) return std::nullopt;
  std::vector<float> floats;
  floats.reserve(2 * points.size());
  for (const Vec2 point : points) floats.insert(floats.end(), {point.X, point.Y});
  const VertexStream positions("aPosition", ShaderDataType::kFloatVec2, std::move(floats));
  return Shape{VertexBuffer({positions}), std::nullopt, mode};
}

}  // namespace

PolygonShapes ClosedPolyToShape(const Polygon& polygon, float pen_width) {
  const std::vector<Corner> corners = PruneDuplicates(polygon);
  const size_t count = corners.size();
  Outline outline(pen_width);
  for (size_t i = 0; i < count; ++i) {
    outline.Segment(corners[(i + count - 1) % count].position, corners[i],
                    corners[(i + 1) % count].position);
  }
  const std::vector<Vec2> triangles = Triangulate(outline.InnerPoints());
  outline.Close();
  return {ToShape(triangles, DrawMode::kTriangles),
          ToShape(outline.Strip(), DrawMode::kTriangleStrip)};
}

std::optional<Shape> OpenPolyToShape(const Polygon& lines, float pen_width) {
  const std::vector<Corner> corners = PruneDuplicates(lines);
  if (corners.size() < 2) return std::nullopt;
  const size_t last = corners.size() - 1;
  Outline outline(pen_width);
  outline.Cut(corners[0].position, corners[0].position, corners[1].position);
  for (size_t i = 1; i < last; ++i) {
    outline.Segment(corners[i - 1].position, corners[i], corners[i + 1].position);
  }
  outline.Cut(corners[last].position, corners[last - 1].position, corners[last].position);
  return ToShape(outline.Strip(), DrawMode::kTriangleStrip);
}

}  // namespace vexo::zunt::gl

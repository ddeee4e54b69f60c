#include "gui/zunt/drivers/gl/triangulate.h"

#include <numeric>

namespace vexo::zunt::gl {
namespace {

constexpr float kSamePointDips = 0.0001f;
constexpr float kTolerance = 0.00001f;

std::vector<Vec2> PruneEdgeDuplicates(std::span<const Vec2> outline) {
  const auto coincide = [](Vec2 a, Vec2 b) { return (a - b).Len() <= kSamePointDips; };
  std::vector<Vec2> points;
  for (size_t i = 0; i < outline.size(); ++i) {
    if (i == 0 || !coincide(outline[i], outline[i - 1])) points.push_back(outline[i]);
  }
  // A pill's last arc ends where its first begins, and twins would block each other's ears.
  if (points.size() > 1 && coincide(points.back(), points.front())) points.pop_back();
  return points;
}

bool IsEar(std::span<const Vec2> points, size_t a, size_t b, size_t c) {
  if ((points[b] - points[a]).Cross(points[b] - points[c]) > -kTolerance) return false;

  const auto inner_side = [&](size_t from, size_t to) {
    const Vec2 start = points[from];
    const Vec2 normal = (points[to] - start).Normalize().Tangent();
    return [=](Vec2 point) { return normal.Dot(point - start) > -kTolerance; };
  };
  const auto ab = inner_side(a, b), bc = inner_side(b, c), ca = inner_side(c, a);
  for (size_t i = 0; i < points.size(); ++i) {
    if (i != a && i != b && i != c && ab(points[i]) && bc(points[i]) && ca(points[i])) return false;
  }
  return true;
}

}  // namespace

std::vector<Vec2> Triangulate(std::span<const Vec2> outline) {
  const std::vector<Vec2> points = PruneEdgeDuplicates(outline);
  std::vector<size_t> ring(points.size());
  std::iota(ring.begin(), ring.end(), 0);

  std::vector<Vec2> triangles;
  for (size_t before = 0; before != ring.size();) {
    before = ring.size();
    for (size_t at = 0; at < ring.size() && ring.size() >= 3;) {
      const size_t tip = (at + 1) % ring.size();
      const size_t a = ring[at], b = ring[tip], c = ring[(at + 2) % ring.size()];
      if (IsEar(points, a, b, c)) {
        triangles.insert(triangles.end(), {points[a], points[b], points[c]});
        ring.erase(ring.begin() + tip);
        if (tip < at) --at;
      } else {
        ++at;
      }
    }
  }
  return triangles;
}

}  // namespace vexo::zunt::gl

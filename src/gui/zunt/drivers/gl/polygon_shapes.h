#pragma once

#include <optional>

#include "gui/zunt/canvas.h"
#include "gui/zunt/drivers/gl/shape.h"

// The pen lies to the right of the direction of travel: inside a polygon that runs clockwise on
// screen, below a line that runs from left to right. Degenerate input gives less geometry.
namespace vexo::zunt::gl {

/// The inside of a polygon and the band of its pen, in dips. They never overlap.
struct PolygonShapes {
  std::optional<Shape> fill, edge;
};

PolygonShapes ClosedPolyToShape(const Polygon& polygon, float pen_width);
std::optional<Shape> OpenPolyToShape(const Polygon& lines, float pen_width);

}  // namespace vexo::zunt::gl

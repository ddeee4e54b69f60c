#pragma once

#include <span>
#include <vector>

#include "gui/zunt/math/vector.h"

namespace vexo::zunt::gl {

/// Cuts an outline that runs clockwise on screen into triangles, three points each, by clipping
/// its ears. Of an outline that crosses itself, only a part is covered.
std::vector<Vec2> Triangulate(std::span<const Vec2> outline);

}  // namespace vexo::zunt::gl

#pragma once

#include "gui/zunt/texture.h"

namespace vexo::zunt {

/// The picture of the cursor that drags an entry of a list: an arrow and a page, 32 x 32.
RgbaImage CreateDragcursorImage();

}  // namespace vexo::zunt

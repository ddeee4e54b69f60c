#pragma once

#include "gui/tovu/widget.h"

namespace vexo::meters {

// The meters extend the toolkit, as the widgets do: its names are theirs.
using namespace zunt;

/// What the meters share: a square field with an outline, and dividers that cut it into lamps.
class Meter : public tovu::Widget {
 public:
  Meter(Window& window, Point position, Size size);

 protected:
  /// Draws `steps` - 1 dividers, `step_length` apart from the foot up, or from the left edge to
  /// the right.
  void PaintDividers(Canvas& canvas, int steps, int step_length, bool vertical = true) const;

  /// `size` with its height, or its width, cut down to whole steps. A tall meter gets thicker
  /// dividers.
  Size SnapToSteps(Size size, int steps, bool vertical = true);

 private:
  float divider_width_ = 1;
};

}  // namespace vexo::meters

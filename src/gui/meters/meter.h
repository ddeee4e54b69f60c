#pragma once

#include "gui/tovu/widget.h"

namespace vexo::meters {

using namespace zunt;

/// What the meters share: a square field with an outline, and dividers that cut it into lamps.
class Meter : public tovu::Widget {
 public:
  Meter(Window& window, Point position, Size size);

 protected:
  /// Draws `steps` - 1 dividers, `step_height` apart from the foot up.
  void PaintDividers(Canvas& canvas, int steps, int step_height) const;

  /// `size` with its height cut down to whole steps. A tall meter gets thicker dividers.
  Size SnapToSteps(Size size, int steps);

 private:
  float divider_width_ = 1;
};

}  // namespace vexo::meters

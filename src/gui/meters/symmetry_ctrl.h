#pragma once

#include "gui/meters/meter.h"

namespace vexo::meters {

/// A cursor line that moves up or down from the middle of its field.
class SymmetryCtrl final : public Meter {
 public:
  SymmetryCtrl(Window& window, Point position, Size size);

  /// -1 is the top and 1 the bottom. What is not a number shows as 0.
  void SetValue(double value);

  /// Turns the cursor green again: after a new layout it waits for the next report of the phase
  /// rotator.
  void SetDesiredSize(int width, int height) override;

 private:
  void Paint(Canvas& canvas) override;

  double value_ = 0;
};

}  // namespace vexo::meters

#pragma once

#include "gui/meters/meter.h"

namespace vexo::meters {

/// A cursor line that moves up or down from the middle of its field.
class SymmetryCtrl final : public Meter {
 public:
  SymmetryCtrl(Window& window, Point position, Size size);

  /// -1 is the top and 1 the bottom. What is not a number shows as 0.
  void SetValue(double value);

 private:
  void Paint(Canvas& canvas) override;

  double value_ = 0;
};

}  // namespace vexo::meters

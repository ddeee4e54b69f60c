#pragma once

#include <array>
#include <vector>

#include "gui/meters/meter.h"

namespace vexo::meters {

/// Bars of lamps side by side, each with up to four values. The first is a full-width column; a
/// duo bar shows the second as a narrow column in front of it; a quad bar also stacks the third on
/// the first and the fourth on the second. A value of 0 shows nothing.
class ComprVu final : public Meter {
 public:
  enum class Mode { kSingle, kDuo, kQuad };

  struct Bar {
    Mode mode = Mode::kSingle;
    std::array<int, 4> steps = {};
    std::array<Color, 4> colors = {Green70, Color{0, 0.6f, 0.8f, 1}, Color{0.8f, 0.2f, 0, 1},
                                   Color{0, 0.8f, 0.5f, 1}};
  };

  ComprVu(Window& window, int range, int bars, bool top_down)
      : Meter(window, {}, {}), range_(std::max(range, 1)), top_down_(top_down), bars_(bars) {}

  /// Shrinks to whole bars and whole steps.
  void SetDesiredSize(int width, int height) override;

  /// Bars and values count from 1; others change nothing.
  void SetValue(int bar, int value, int steps) {
    if (Has(bar, value)) Set(bars_[bar - 1].steps[value - 1], steps);
  }
  void SetBarColor(int bar, int value, Color color) {
    if (Has(bar, value)) Set(bars_[bar - 1].colors[value - 1], color);
  }
  /// Quad, or else duo.
  void SetQuad(int bar, bool quad) {
    if (Has(bar, 1)) Set(bars_[bar - 1].mode, quad ? Mode::kQuad : Mode::kDuo);
  }
  void SetDisplayTopDown(bool top_down) { Set(top_down_, top_down); }

  int BarCount() const { return static_cast<int>(bars_.size()); }

 private:
  bool Has(int bar, int value) const {
    return bar >= 1 && bar <= BarCount() && value >= 1 && value <= 4;
  }
  void Paint(Canvas& canvas) override;
  void PaintColumn(Canvas& canvas, const Bar& bar, int base, int left, int right) const;

  const int range_;
  bool top_down_;
  std::vector<Bar> bars_;
};

}  // namespace vexo::meters

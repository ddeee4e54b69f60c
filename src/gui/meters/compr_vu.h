#pragma once

#include <array>
#include <vector>

#include "gui/meters/meter.h"

namespace vexo::meters {

/// Bars of lamps side by side, each with up to four values. The first is a full-width column and
/// the third is stacked on it; the second is a narrow column in front and the fourth is stacked on
/// that. A value of 0 shows nothing.
class ComprVu final : public Meter {
 public:
  struct Bar {
    std::array<int, 4> steps = {};
    std::array<Color, 4> colors = {Green70, Color{0, 0.6f, 0.8f, 1}, Color{0.8f, 0.2f, 0, 1},
                                   Color{0, 0.8f, 0.5f, 1}};
  };

  ComprVu(Window& window, int range, int bars, bool top_down)
      : Meter(window, {}, {}), range_(std::max(range, 1)), top_down_(top_down), bars_(bars) {}

  /// Shrinks to whole bars and whole steps.
  void SetDesiredSize(int width, int height) override;

  /// Bars and values count from 1.
  void SetValue(int bar, int value, int steps) {
    Set(bars_.at(bar - 1).steps.at(value - 1), steps);
  }
  void SetBarColor(int bar, int value, Color color) {
    Set(bars_.at(bar - 1).colors.at(value - 1), color);
  }
  void SetDisplayTopDown(bool top_down) { Set(top_down_, top_down); }

  int BarCount() const { return static_cast<int>(bars_.size()); }

 private:
  void Paint(Canvas& canvas) override;
  void PaintColumn(Canvas& canvas, const Bar& bar, int base, int left, int right) const;

  const int range_;
  bool top_down_;
  std::vector<Bar> bars_;
};

}  // namespace vexo::meters

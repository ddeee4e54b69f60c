#pragma once

#include <algorithm>

#include "gui/tovu/widget.h"

namespace vexo::tovu {

/// A bar that shows a value from 0 to a range, with a peak line. With `VerticalAlign` it grows
/// upwards, otherwise to the right.
class VuMeter : public Widget {
 public:
  VuMeter(Window& window, Point position, Size size, Alignment alignment);

  std::string_view CtrlType() const override { return "VUMETER"; }

  void SetValue(int value) { Set(value_, value); }
  void SetPeak(int peak) { Set(peak_, peak); }
  /// The value that fills the bar; at least 1.
  void SetRange(int range) { Set(range_, std::max(range, 1)); }
  /// Cuts the bar into one segment per unit.
  void SetGrid() { Set(grid_, true); }

  /// A low, a medium and a high zone instead of the low colour throughout.
  void SetTripleColor() { Set(mode_, Mode::kTriple); }
  /// The low colour, and a mark at the foot of the bar.
  void SetDuoColor() { Set(mode_, Mode::kDuo); }
  void SetLowColor(Color color) { Set(low_color_, color); }
  void SetMediumColor(Color color) { Set(medium_color_, color); }
  void SetHighColor(Color color) { Set(high_color_, color); }

  /// Where the zones begin. They move at the next `SetDesiredSize`.
  void SetMediumThreshold(float percent) { medium_share_ = percent / 100; }
  void SetHighThreshold(float percent) { high_share_ = percent / 100; }
  void SetDesiredSize(int width, int height) final;

 private:
  enum class Mode { kSingle, kTriple, kDuo };

  int Length() const { return vertical_ ? Height() : Width(); }
  int Thickness() const { return vertical_ ? Width() : Height(); }
  /// The point `along` pixels from the foot of the bar.
  Point At(int along, int across) const;
  int Reach(int value) const;

  void Paint(Canvas& canvas) override;
  void PaintSpan(Canvas& canvas, int from, int to, Color color) const;
  void PaintMark(Canvas& canvas, int along, Pen pen) const;

  bool vertical_;
  int value_ = 0;
  int peak_ = 0;
  int range_ = 100;
  bool grid_ = false;
  Mode mode_ = Mode::kSingle;
  Color low_color_ = Green70;
  Color medium_color_ = Yellow70;
  Color high_color_{0.7f, 0, 0, 1};
  Color grid_color_ = style_.background;
  float medium_share_ = 0.85f;
  float high_share_ = 0.925f;
  int medium_start_ = 0;
  int high_start_ = 0;
};

}  // namespace vexo::tovu

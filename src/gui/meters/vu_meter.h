#pragma once

#include "gui/meters/meter.h"

namespace vexo::meters {

/// A bar over a range of steps that grows from its base edge: upwards from the bottom, or to the
/// right from the left edge. It shows its value in one colour or in three zones, with a peak line;
/// in duo colours also a second value, as a narrower column inside the first with a shorter peak
/// line of its own. Values at or beyond the ends show an empty or a full bar.
class VuMeter : public Meter {
 public:
  enum class Colors { kSingle, kTriple, kDuo };

  /// `range` is the number of steps that fill the bar.
  VuMeter(Window& window, Point position, Size size, int range = 100,
          Alignment align = VerticalAlign);

  std::string_view CtrlType() const override { return "VUMETER"; }

  int Range() const { return range_; }
  int Value() const { return value_; }
  void SetValue(int value) { Set(value_, value); }
  void SetPeak(int peak) { Set(peak_, peak); }
  void SetSecondValue(int value) { Set(second_value_, value); }
  void SetSecondPeak(int peak) { Set(second_peak_, peak); }

  void SetTripleColor() { Set(colors_, Colors::kTriple); }
  void SetDuoColor() { Set(colors_, Colors::kDuo); }
  /// Dividers between the steps.
  void SetGrid() { Set(grid_, true); }
  void SetLowColor(Color color) { Set(zone_colors_[0], color); }
  void SetMediumColor(Color color) { Set(zone_colors_[1], color); }
  void SetHighColor(Color color) { Set(zone_colors_[2], color); }
  void SetPeakColor(Color color) { Set(peak_colors_[0], color); }
  void SetSecondPeakColor(Color color) { Set(peak_colors_[1], color); }
  /// Where the medium and the high zone begin, in percent of the bar.
  void SetMediumThreshold(int percent) { Set(thresholds_[0], percent / 100.f); }
  void SetHighThreshold(int percent) { Set(thresholds_[1], percent / 100.f); }

 protected:
  /// The length of one step along the bar, in pixels.
  virtual int StepLength() const;
  bool Vertical() const { return vertical_; }
  /// The length of the bar and its width across.
  int Length() const { return vertical_ ? Height() : Width(); }
  int Across() const { return vertical_ ? Width() : Height(); }

  const int range_;

 private:
  /// The part of the bar from `from` to `to` pixels off its base edge, and from `side` to
  /// `Across() - side` across it.
  Rect Span(int from, int to, int side = 0) const;
  /// How far off the base edge a value ends.
  int Reach(int value) const;
  void Paint(Canvas& canvas) override;
  void PaintLine(Canvas& canvas, int reach, int side, Color color) const;

  const bool vertical_;
  Colors colors_ = Colors::kSingle;
  bool grid_ = false;
  Color zone_colors_[3] = {Green70, Yellow70, {0.7f, 0, 0, 1}};
  Color peak_colors_[2] = {{0, 1, 1, 1}, {1, 0, 0, 1}};
  float thresholds_[2] = {0.85f, 0.925f};
  int value_ = 0;
  int peak_ = 0;
  int second_value_ = 0;
  int second_peak_ = 0;
};

/// A level bar of whole steps: its length is cut down to a whole number of them, and tall bars
/// get thicker dividers.
class VuIOMeter final : public VuMeter {
 public:
  VuIOMeter(Window& window, Point position, Size size, int range, Alignment align = VerticalAlign);

  void SetDesiredSize(int width, int height) override;

 private:
  int StepLength() const override { return Length() / range_; }
};

}  // namespace vexo::meters

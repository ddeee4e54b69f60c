#pragma once

#include "gui/meters/meter.h"

namespace vexo::meters {

/// A green bar that grows upwards over a range of steps, with a peak line.
class VuMeter : public Meter {
 public:
  VuMeter(Window& window, Point position, Size size, int range = 100)
      : Meter(window, position, size), range_(std::max(range, 1)) {}

  std::string_view CtrlType() const override { return "VUMETER"; }

  void SetValue(int value) { Set(value_, value); }
  void SetPeak(int peak) { Set(peak_, peak); }

 protected:
  /// Paints what is lit: the bar from `top` down.
  virtual void PaintBar(Canvas& canvas, int top) const;

  const int range_;

 private:
  int YOf(int value) const;
  void Paint(Canvas& canvas) override;

  int value_ = 0;
  int peak_ = 0;
};

/// A level bar of whole lamps, in a low, a medium and a high zone.
class VuIOMeter final : public VuMeter {
 public:
  VuIOMeter(Window& window, Point position, Size size, int range);

  void SetDesiredSize(int width, int height) override;

  /// Where the zones begin, in percent of the bar.
  void SetMediumThreshold(int percent) { Set(medium_percent_, percent); }
  void SetHighThreshold(int percent) { Set(high_percent_, percent); }
  void SetHighColor(Color color) { Set(high_color_, color); }

 private:
  void PaintBar(Canvas& canvas, int top) const override;

  double medium_percent_ = 85;
  double high_percent_ = 92.5;
  Color high_color_{0.8f, 0.2f, 0, 1};
};

}  // namespace vexo::meters

#pragma once

#include "gui/meters/meter_block.h"
#include "gui/meters/vu_meter.h"

namespace vexo::meters {

/// A captioned stereo level display: a scale in dBFS, two bars of `digits` steps, and a lamp.
class VuIOBlock : public MeterBlock {
 public:
  VuIOBlock(Window& window, const FontPtr& font, Rect room, int digits, std::string caption);

  void AdjustLayout(const FontPtr& font, Rect room) { LayOut(font, room, false); }

  /// The lamp: dark up to 0, then yellow, orange, and red from 3.
  void SetSign(int level);

  void SetValueLeft(int steps) { left_.SetValue(steps); }
  void SetValueRight(int steps) { right_.SetValue(steps); }
  void SetPeakLeft(int steps) { left_.SetPeak(steps); }
  void SetPeakRight(int steps) { right_.SetPeak(steps); }

 private:
  VuIOMeter& AddBar();

  /// The first layout leaves the scale a few pixels more than later ones.
  void LayOut(const FontPtr& font, Rect room, bool first);

  const int digits_;
  const int caption_height_;
  const Scale scale_;
  tovu::TextLabel& caption_;
  VuIOMeter& left_;
  VuIOMeter& right_;
  tovu::TextLabel& sign_;
};

}  // namespace vexo::meters

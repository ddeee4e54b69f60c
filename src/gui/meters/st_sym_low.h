#pragma once

#include <array>

#include "gui/meters/meter_block.h"
#include "gui/meters/symmetry_ctrl.h"
#include "gui/meters/vu_meter.h"

namespace vexo::meters {

/// Three indicators, one above the other: the stereo widener, the symmetry and the sub-bass.
class StSymLow : public MeterBlock {
 public:
  StSymLow(Window& window, const FontPtr& font, Rect room);

  void AdjustLayout(const FontPtr& font, Rect room) { LayOut(font, room, false); }

  void SetStValue(int percent) { stereo_->SetValue(percent); }
  void SetSymValue(double value) { symmetry_->SetValue(value); }
  void SetLowValue(int percent) { low_->SetValue(percent); }

  /// Turns the symmetry cursor yellow.
  void SetRotationSign(bool on) { symmetry_->SetForegroundColor(on ? Yellow70 : Green70); }

 private:
  static constexpr int kRows = 3;

  /// The first layout keeps the lower two scales inside their meters' height.
  void LayOut(const FontPtr& font, Rect room, bool first);

  std::array<Scale, kRows> scales_;
  std::array<tovu::TextLabel*, kRows> captions_;
  VuMeter* stereo_;
  SymmetryCtrl* symmetry_;
  VuMeter* low_;
};

}  // namespace vexo::meters

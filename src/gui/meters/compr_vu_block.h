#pragma once

#include <array>

#include "gui/meters/compr_vu.h"
#include "gui/meters/meter_block.h"

namespace vexo::meters {

/// The gain reduction display: five band meters of two bars and the output meter of four, with
/// scales in dB between them.
class ComprVuBlock : public MeterBlock {
 public:
  /// The number of the output meter; 1 to 5 are the bands.
  static constexpr int kOutputMeter = 6;

  ComprVuBlock(Window& window, const FontPtr& font, Rect room, int digits, bool top_down);

  void AdjustLayout(const FontPtr& font, Rect room) { LayOut(font, room, "00"); }
  void SetDisplayTopDown(bool top_down);

  ComprVu& Display(int number) { return *displays_.at(number - 1); }

 private:
  void LayOut(const FontPtr& font, Rect room, std::string_view sample);
  void WriteScales(bool top_down, std::string_view zero);

  const int digits_;
  std::array<Scale, kOutputMeter - 1> scales_;
  std::array<tovu::TextLabel*, kOutputMeter> captions_;
  std::array<ComprVu*, kOutputMeter> displays_;
};

}  // namespace vexo::meters

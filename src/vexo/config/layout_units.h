#pragma once

#include "gui/zunt/color.h"
#include "libs/funcs/numbers.h"

namespace vexo::app::config {

/// The configuration window's measures, in device-independent pixels, for a GUI scale. Every page
/// places its controls in these units, so that the window grows as a whole.
struct LayoutUnits {
  explicit LayoutUnits(double scale);

  /// n times the scale, rounded to the nearest, halves away from zero.
  int Scaled(double n) const { return FloatToInt<int>(n * scale); }

  double scale;
  int width;   ///< Of the window.
  int height;  ///< Of the window.
  int space2, space3, space5, space6, space10;
  int fontHeight;   ///< The setup font's size.
  int textHeight;   ///< A caption stands this far above its control.
  int ctrlHeight;   ///< Of steppers, selectors and buttons; always even.
  int ctrlStep;     ///< The row pitch of the pages.
  int borderSpace;  ///< 2 x space5.
  int boxWidth;     ///< A fifth of the window, less margins; always even.
  int boxStep;
  int ctrlXpos;
  int ctrlWidth;  ///< Of steppers and selectors.
  int tabHeight;  ///< Of the three notebooks' tab bars.
};

/// Box captions and headings.
inline constexpr zunt::Color kBlue{0.17f, 0.68f, 0.85f, 1};

}  // namespace vexo::app::config

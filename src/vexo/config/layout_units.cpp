#include "vexo/config/layout_units.h"

namespace vexo::app::config {

LayoutUnits::LayoutUnits(double scale_) : scale(scale_) {
  width = Scaled(1000);
  height = Scaled(600);
  space2 = Scaled(2);
  space3 = Scaled(3);
  space5 = Scaled(5);
  space6 = Scaled(6);
  space10 = Scaled(10);
  fontHeight = space10;
  textHeight = fontHeight + 4;
  ctrlHeight = fontHeight + 12;
  ctrlHeight += ctrlHeight % 2;
  ctrlStep = ctrlHeight + 2 * space10;
  borderSpace = 2 * space5;
  boxWidth = (width - Scaled(32)) / 5;
  boxWidth += boxWidth % 2;
  boxStep = boxWidth + space2;
  ctrlXpos = space2 + 2 * space5;
  ctrlWidth = boxWidth - 2 * space2;
  tabHeight = 3 * space10;
}

}  // namespace vexo::app::config

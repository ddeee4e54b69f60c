#include "gui/tovu/panel.h"

namespace vexo::tovu {

Panel::Panel(Window& window, Point position, Size size, std::string label)
    : LabelledFrame(window, position, size, std::move(label)) {
  style_.border = false;
  style_.border_color = Gray60;
  SetLabelColor(Gray60);
}

void Panel::Paint(Canvas& canvas) {
  Fill(canvas, Frame(), style_.background);
  Container::Paint(canvas);
  PaintFrame(canvas, Frame().Min.Y);
}

}  // namespace vexo::tovu

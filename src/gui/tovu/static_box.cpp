#include "gui/tovu/static_box.h"

namespace vexo::tovu {

void StaticBox::Paint(Canvas& canvas) {
  Fill(canvas, Frame(), style_.background);
  PaintFrame(canvas);
}

}  // namespace vexo::tovu

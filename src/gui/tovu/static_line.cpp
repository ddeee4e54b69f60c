#include "gui/tovu/static_line.h"

namespace vexo::tovu {

void StaticLine::Paint(Canvas& canvas) {
  const float radius = Height() <= 3 ? 0 : style_.rounding < Height() ? style_.rounding : 2;
  canvas.DrawRoundedRect(Box(), radius, TransparentPen, {BorderColor()});
}

}  // namespace vexo::tovu

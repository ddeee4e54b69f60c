#include "gui/zunt/canvas.h"

#include "libs/funcs/text.h"

namespace vexo::zunt {

void Canvas::DrawRoundedRect(Rect rect, float top_left, float top_right, float bottom_left,
                             float bottom_right, Pen pen, Brush brush) {
  const bool sharp = top_left == 0 && top_right == 0 && bottom_left == 0 && bottom_right == 0;
  if (sharp && pen.Color.A == 0) return DrawRect(rect, brush);
  DrawPolygon({{rect.Min, top_left},
               {{rect.Max.X, rect.Min.Y}, top_right},
               {rect.Max, bottom_right},
               {{rect.Min.X, rect.Max.Y}, bottom_left}},
              pen, brush);
}

void Canvas::DrawText(const FontPtr& font, std::string_view text, Rect rect, Color color,
                      HorizontalAlignment h, VerticalAlignment v) {
  if (text.empty()) return;
  const TextBlock block{ToUtf32(text), rect, h, v};
  DrawRunes(font, block.Runes, font->Layout(block), color);
}

}  // namespace vexo::zunt

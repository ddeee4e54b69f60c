#include "gui/tovu/text_label.h"

namespace vexo::tovu {

TextLabel::TextLabel(Window& window, Point position, Size size, std::string text)
    : Widget(window, position, size), text_(std::move(text)) {
  style_.background = {};
}

void TextLabel::SetBackgroundColor(Color color) {
  Widget::SetBackgroundColor(color);
  SetForegroundColor(ContrastColor(HasLightChannel(color)));
}

void TextLabel::Paint(Canvas& canvas) {
  PaintBackground(canvas);
  const int indent = style_.horizontal == AlignCenter ? 0 : 5;
  PaintText(canvas, text_, Box().Contract({.L = indent}), TextColor());
  PaintBorder(canvas);
}

}  // namespace vexo::tovu

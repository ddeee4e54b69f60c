#include "gui/tovu/static_text.h"

namespace vexo::tovu {

StaticText::StaticText(Window& window, Point position, std::string text)
    : Widget(window, position, ZeroSize), text_(std::move(text)) {
  style_.disabled_foreground = Gray40;
  FitToText();
}

void StaticText::SetText(std::string text) {
  Set(text_, std::move(text));
  FitToText();
}

void StaticText::SetFont(FontPtr font) {
  Widget::SetFont(std::move(font));
  FitToText();
}

void StaticText::FitToText() {
  const Size size = TextSize(text_);
  SetDesiredSize(size.W, size.H);
}

}  // namespace vexo::tovu

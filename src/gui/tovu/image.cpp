#include "gui/tovu/image.h"

namespace vexo::tovu {

Image::Image(Window& window, Point position, Size size) : Widget(window, position, size) {
  style_.background = {};
  style_.border = false;
  style_.rounding = 0;
}

void Image::SetImage(RgbaImage image) {
  Set(texture_, GetDriver().CreateTexture(std::move(image), 1));
  SetDesiredSize(texture_->Size().W, texture_->Size().H);
}

void Image::Paint(Canvas& canvas) {
  PaintBackground(canvas);
  if (texture_) canvas.DrawTexture(texture_, Box());
  if (style_.border) Outline(canvas, Box(), style_.border_color);
}

}  // namespace vexo::tovu

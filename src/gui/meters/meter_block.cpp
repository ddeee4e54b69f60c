#include "gui/meters/meter_block.h"

namespace vexo::meters {

MeterBlock::MeterBlock(Window& window) : base_(window.Add<tovu::Panel>(Point{}, Size{}, "")) {
  base_.SetBorder(true);
  base_.SetBackgroundColor(Gray30);
}

tovu::TextLabel& MeterBlock::AddCaption(std::string text, HorizontalAlignment alignment) {
  auto& caption = base_.Add<tovu::TextLabel>(Point{}, Size{}, std::move(text));
  caption.SetHorizontalAlignment(alignment);
  caption.SetBorder(false);
  caption.SetForegroundColor(IceBlue);
  captions_.push_back(&caption);
  return caption;
}

MeterBlock::Scale MeterBlock::AddScale(size_t marks) {
  Scale scale(marks);
  for (tovu::StaticText*& text : scale) {
    text = scale_texts_.emplace_back(&base_.Add<tovu::StaticText>(Point{}));
    text->SetForegroundColor(Gray85);
  }
  return scale;
}

void MeterBlock::SetFonts(const FontPtr& font, int height) {
  constexpr int kLeastScaleSizes[] = {10, 12, 16, 20, 26};
  const FontPtr scale_font = base_.GetTheme().GetFont(
      BuiltinFont::Monospace, std::max(font->GetFontSize(), kLeastScaleSizes[HeightClass(height)]));
  for (tovu::TextLabel* caption : captions_) caption->SetFont(font);
  for (tovu::StaticText* text : scale_texts_) text->SetFont(scale_font);
}

int MeterBlock::HeightClass(int height) {
  return (height > 500) + (height > 770) + (height > 900) + (height > 1200);
}

void MeterBlock::SetBounds(Rect bounds) {
  bounds_ = bounds;
  Place(base_, bounds.Min, bounds.Size());
}

void MeterBlock::Place(Control& control, Point position, Size size) {
  control.SetPosition(position.X, position.Y);
  control.SetDesiredSize(size.W, size.H);
}

}  // namespace vexo::meters

#include "gui/meters/vu_io_block.h"

#include <fmt/format.h>

namespace vexo::meters {
namespace {

constexpr ScaleMark kMarks[] = {{"0", 0},      {"-3", 0.073},  {"-6", 0.146},  {"-10", 0.24},
                                {"-15", 0.36}, {"-20", 0.485}, {"-25", 0.605}, {"-30", 0.73},
                                {"-35", 0.85}, {"dBFS", 1}};
constexpr std::string_view kWidestMark = "-00";
constexpr int kNarrowestBar = 12;
constexpr int kWidestBar = 30;

}  // namespace

VuIOBlock::VuIOBlock(Window& window, const FontPtr& font, Rect room, int digits,
                     std::string caption)
    : MeterBlock(window),
      digits_(std::max(digits, 1)),
      caption_height_(GetTextSize(*font, kWidestMark).H + 10),
      scale_(AddScale(std::size(kMarks))),
      caption_(AddCaption(std::move(caption), AlignCenter)),
      left_(AddBar()),
      right_(AddBar()),
      sign_(base_.Add<tovu::TextLabel>(Point{}, Size{}, "")) {
  sign_.SetBorder(false);
  sign_.SetRounding(0);
  sign_.SetBackgroundColor(Gray40);
  LayOut(font, room, true);
}

void VuIOBlock::SetSign(int level) {
  constexpr Color kLamp[] = {Gray35, Yellow80, Orange, Red80};
  sign_.SetBackgroundColor(kLamp[std::clamp(level, 0, 3)]);
}

VuIOMeter& VuIOBlock::AddBar() {
  auto& bar = base_.Add<VuIOMeter>(Point{}, Size{}, digits_);
  bar.SetMediumThreshold(70);
  bar.SetHighThreshold(90);
  bar.SetHighColor({0.8f, 0.5f, 0, 1});
  bar.SetTripleColor();
  bar.SetGrid();
  return bar;
}

void VuIOBlock::LayOut(const FontPtr& font, Rect room, bool first) {
  SetFonts(font, room.H());
  const Size text = GetTextSize(*font, kWidestMark);
  const int gaps[] = {first ? 6 : 5, 8, 14, 18, 24};
  const int scale_width = text.W + gaps[HeightClass(room.H())];
  const int slack = first ? 3 : 0;
  const int fixed_width = scale_width + 2 * kBorder + slack - 1;
  const int bar_width = room.W() < fixed_width + 2 * kNarrowestBar
                            ? kNarrowestBar
                            : std::min((room.W() - 2 * kBorder - scale_width) / 2, kWidestBar);
  SetBounds(CombineToRect(room.Min, {fixed_width + 2 * bar_width, room.H()}));

  const int lamps_height = (room.H() - caption_height_ - 10) / digits_ * digits_;
  const Size bar = {bar_width, lamps_height + 2};
  const Point left = {scale_width + slack,
                      caption_height_ + (room.H() - lamps_height - caption_height_ - 8) / 2};
  Place(caption_, {}, {Bounds().W(), caption_height_});
  Place(left_, left, bar);
  Place(right_, left + Point{bar_width - 1, 0}, bar);  // The outlines share a column.
  Place(sign_, left - Point{0, 7}, {2 * bar_width - 1, 5});
  for (size_t k = 0; k < scale_.size(); ++k) {
    scale_[k]->SetText(fmt::format("{:>3}", kMarks[k].text));
    scale_[k]->SetPosition(3, left.Y + 3 + kMarks[k].Offset(bar.H) - text.H / 2);
  }
}

}  // namespace vexo::meters

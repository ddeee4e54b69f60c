#include "gui/meters/compr_vu_block.h"

#include <fmt/format.h>

#include "libs/funcs/text.h"

namespace vexo::meters {
namespace {

constexpr ScaleMark kMarks[] = {{"20", 0}, {"15", 0.25}, {"10", 0.5}, {"5", 0.75}, {"0", 0.99}};
constexpr int kMarkCount = std::ssize(kMarks);

// What stands side by side.
constexpr int kBars = 14;
constexpr int kScales = 5;
constexpr int kGaps = 2 * kScales;

struct Widths {
  int bar = 12;
  int gap = 4;
  int margin = 0;

  int Total() const { return kBars * bar + kGaps * gap + 2 * margin; }
};

/// Shares out the width that borders and scale texts leave. It may take more than that.
Widths ShareOut(int width) {
  Widths widths;
  if (width < widths.Total()) return widths;
  constexpr int kWidestBar = 50;
  const int bar = width / (kBars + kGaps / 2);
  widths.bar = std::min(bar, kWidestBar);
  widths.gap = bar > kWidestBar ? (width - kBars * kWidestBar) / kGaps : bar / 2;
  const int rest = width - widths.Total();
  widths.margin = rest >= 3 ? rest / 2 : 0;
  return widths;
}

}  // namespace

ComprVuBlock::ComprVuBlock(Window& window, const FontPtr& font, Rect room, int digits,
                           bool top_down)
    : MeterBlock(window), digits_(std::max(digits, 1)) {
  for (Scale& scale : scales_) scale = AddScale(kMarkCount);
  for (int number = 1; number <= kOutputMeter; ++number) {
    const bool is_band = number != kOutputMeter;
    captions_[number - 1] = &AddCaption(is_band ? std::to_string(number) : "out", AlignCenter);
    displays_[number - 1] = &base_.Add<ComprVu>(digits_, is_band ? 2 : 4, top_down);
    if (is_band) Display(number).SetBarColor(2, 1, Yellow70);
  }
  WriteScales(top_down, "O");  // A letter, until the display is first turned.
  LayOut(font, room, "OO");
}

void ComprVuBlock::SetDisplayTopDown(bool top_down) {
  for (ComprVu* display : displays_) display->SetDisplayTopDown(top_down);
  WriteScales(top_down, "0");
}

void ComprVuBlock::WriteScales(bool top_down, std::string_view zero) {
  for (int k = 0; k < kMarkCount; ++k) {
    const std::string text = ReplaceAll(kMarks[top_down ? kMarkCount - 1 - k : k].text, "0", zero);
    for (Scale& scale : scales_) scale[k]->SetText(fmt::format("{:>2}", text));
  }
}

void ComprVuBlock::LayOut(const FontPtr& font, Rect room, std::string_view sample) {
  SetFonts(font, room.H());
  const Size text = GetTextSize(*font, sample);
  const int fixed_width = 2 * kBorder + kScales * text.W;
  const Widths widths = ShareOut(room.W() - fixed_width);
  SetBounds(CombineToRect(room.Min, {fixed_width + widths.Total(), room.H()}));

  const int caption_height = text.H + 10;
  const int height = (room.H() - caption_height - 10) / digits_ * digits_;
  const int top = caption_height + (room.H() - height - caption_height - 6) / 2;
  int left = kBorder + widths.margin;
  for (int meter = 0; meter < kOutputMeter; ++meter) {
    const int width = displays_[meter]->BarCount() * widths.bar;
    Place(*captions_[meter], {left - 10, 0}, {width + 20, caption_height});
    Place(*displays_[meter], {left, top}, {width, height});
    left += width + widths.gap;
    for (int k = 0; meter < kScales && k < kMarkCount; ++k) {
      scales_[meter][k]->SetPosition(left, top + 3 + kMarks[k].Offset(height) - text.H / 2);
    }
    left += text.W + widths.gap;
  }
}

}  // namespace vexo::meters

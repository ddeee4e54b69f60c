#include "gui/meters/st_sym_low.h"

#include <span>

namespace vexo::meters {
namespace {

// The zeros are letters.
constexpr ScaleMark kPercent[] = {
    {"1OO", 0}, {"75 ", 0.24}, {"5O ", 0.48}, {"25 ", 0.735}, {"O  ", 0.96}};
constexpr ScaleMark kSides[] = {{"r ", 0}, {"O ", 0.48}, {"l ", 0.97}};

struct Row {
  const char* caption;
  std::span<const ScaleMark> marks;
  int scale_shift;
};
constexpr Row kLayout[] = {{"st+", kPercent, 4}, {"sym", kSides, 0}, {"low+", kPercent, 4}};

constexpr int kGap = 4;
constexpr int kNarrowestBar = 8;
constexpr int kWidestBar = 30;

}  // namespace

StSymLow::StSymLow(Window& window, const FontPtr& font, Rect room) : MeterBlock(window) {
  for (int row = 0; row < kRows; ++row) scales_[row] = AddScale(kLayout[row].marks.size());
  for (int row = 0; row < kRows; ++row)
    captions_[row] = &AddCaption(kLayout[row].caption, AlignLeft);
  stereo_ = &base_.Add<VuMeter>(Point{}, Size{});
  symmetry_ = &base_.Add<SymmetryCtrl>(Point{}, Size{});
  low_ = &base_.Add<VuMeter>(Point{}, Size{});
  LayOut(font, room, true);
}

void StSymLow::LayOut(const FontPtr& font, Rect room, bool first) {
  SetFonts(font, room.H());
  const Size text = GetTextSize(*font, kPercent[0].text);
  const int caption_height = text.H + 10;
  const int fixed_width = text.W + kGap + 2 * kBorder;
  const Size bar = {
      room.W() < fixed_width + kNarrowestBar ? kNarrowestBar : std::min(room.W() / 4, kWidestBar),
      (room.H() - kRows * caption_height - 6) / kRows};
  SetBounds(CombineToRect(room.Min, {fixed_width + bar.W, room.H()}));

  const int spare = room.H() - kRows * (caption_height + bar.H) - kBorder;
  Control* const indicators[] = {stereo_, symmetry_, low_};
  for (int row = 0; row < kRows; ++row) {
    const int top = row * (caption_height + bar.H) + row * spare / kRows;
    Place(*captions_[row], {kBorder - 5, top}, {Bounds().W() - kBorder + 5, caption_height});
    Place(*indicators[row], {kBorder, top + caption_height}, bar);
    for (size_t k = 0; const ScaleMark& mark : kLayout[row].marks) {
      const int y =
          first && row > 0 ? mark.Offset(bar.H - text.H) : mark.Offset(bar.H) - text.H / 2;
      tovu::StaticText& label = *scales_[row][k++];
      label.SetText(std::string(mark.text));
      label.SetPosition(kBorder + bar.W + kGap,
                        top + caption_height + kLayout[row].scale_shift + y);
    }
  }
}

}  // namespace vexo::meters

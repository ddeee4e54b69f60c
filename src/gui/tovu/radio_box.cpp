#include "gui/tovu/radio_box.h"

#include <algorithm>

namespace vexo::tovu {
namespace {

constexpr int kKnobSize = 16;

}  // namespace

RadioBox::RadioBox(Window& window, Point position, Size size, HorizontalAlignment label_align,
                   std::string label)
    : LabelledFrame(window, position, size, std::move(label)), given_size_(size.Max(ZeroSize)) {
  style_.background = GetTheme().GetWindowBackgroundColor();
  style_.border = false;
  style_.horizontal = label_align;
  LayoutChoices();
}

void RadioBox::SetChoices(Stringlist choices) {
  choices_ = std::move(choices);
  selection_ = choices_.empty() ? -1 : 0;
  LayoutChoices();
}

void RadioBox::SetStringSelection(std::string_view text) {
  if (const int index = Find(choices_, text); index >= 0) SetSelection(index);
}

std::string RadioBox::GetStringSelection() const {
  return selection_ >= 0 && selection_ < std::ssize(choices_) ? choices_[selection_] : "";
}

void RadioBox::SetAutoSize(bool automatic) {
  auto_size_ = automatic;
  LayoutChoices();
}

void RadioBox::SetDesiredSize(int width, int height) {
  given_size_ = Size{width, height}.Max(ZeroSize);
  LayoutChoices();
}

void RadioBox::SetChoiceHeight(int height) {
  choice_height_ = height;
  LayoutChoices();
}

void RadioBox::SetFont(FontPtr font) {
  Widget::SetFont(std::move(font));
  choice_height_ = FontHeight() + 8;
}

void RadioBox::LayoutChoices() {
  rects_.clear();
  const int top = Label().empty() ? 5 : FontHeight();
  const Size size = column_ ? LayoutColumn(top) : LayoutRow(top);
  Widget::SetDesiredSize(size.W, size.H);
  Redraw();
}

Size RadioBox::LayoutRow(int top) {
  int x = auto_size_ ? 6 : 3;
  for (const std::string& choice : choices_) {
    const int width = std::max(TextSize(choice).W + (auto_size_ ? 24 : 30), choice_width_);
    rects_.push_back(CombineToRect({x, top}, {width, choice_height_}));
    x += width;
  }
  return auto_size_ ? Size{x + 4, top + FontHeight() + 14} : FixedSize();
}

Size RadioBox::LayoutColumn(int top) {
  // Not quite the widest text and its knob; the pages are laid out around these widths.
  int content = 0;
  for (const std::string& choice : choices_) {
    const int text = TextSize(choice).W;
    if (text > content) content = std::max(text + 24, choice_width_);
  }
  const int width = auto_size_ ? std::max(content, TextSize(Label()).W) + 30 : FixedSize().W;

  int y = top;
  for (; rects_.size() < choices_.size(); y += choice_height_) {
    rects_.push_back(CombineToRect({3, y}, {width, choice_height_}));
  }
  return auto_size_ ? Size{width, y + 5} : FixedSize();
}

Size RadioBox::FixedSize() const {
  return {given_size_.W, given_size_.H + (Label().empty() ? 0 : FontHeight())};
}

int RadioBox::ChoiceAt(Point point) const {
  const auto hit = std::ranges::find_if(rects_, [point](Rect r) { return r.Contains(point); });
  return hit == rects_.end() ? -1 : static_cast<int>(hit - rects_.begin());
}

void RadioBox::MouseExit(const MouseEvent&) {
  hovered_ = -1;
  Redraw();
}

void RadioBox::MouseDown(const MouseEvent& event) {
  const int choice = ChoiceAt(event.Point);
  if (!IsEnabled() || choice < 0 || choice == selection_) return;
  SetSelection(choice);
  unannounced_ = true;
}

void RadioBox::MouseUp(const MouseEvent&) {
  const bool changed = std::exchange(unannounced_, false);
  if (IsEnabled() && (changed || IsMouseOver())) OnRadioBox.Fire();
}

void RadioBox::Paint(Canvas& canvas) {
  Fill(canvas, Frame(), style_.background);
  for (int index = 0; index < std::ssize(choices_); ++index) PaintChoice(canvas, index);
  PaintFrame(canvas);
}

void RadioBox::PaintChoice(Canvas& canvas, int index) const {
  const Rect rect = rects_[index];
  const bool selected = index == selection_;
  const Color bright = TextColor(GetTheme().GetHighLightColor());
  const Color fill = IsEnabled() && index == hovered_ ? Gray25 : style_.background;
  Fill(canvas, rect, fill);

  const Rect knob =
      CombineToRect(rect.Min + Point{2, (rect.H() - kKnobSize) / 2}, {kKnobSize, kKnobSize});
  canvas.DrawRoundedRect(knob, kKnobSize / 2.0f, {1, selected ? bright : TextColor()},
                         {selected ? style_.background : fill});
  if (selected) canvas.DrawRoundedRect(knob.Contract({4, 4, 4, 4}), 4, TransparentPen, {bright});

  canvas.DrawText(style_.font, choices_[index], rect.Offset({20, 0}),
                  selected || IsMouseOver() ? bright : TextColor());
}

}  // namespace vexo::tovu

#include "gui/tovu/widget.h"

namespace vexo::tovu {

Style::Style(const Theme& theme)
    : font(theme.DefaultFont()),
      foreground(theme.GetForegroundColor()),
      background(theme.GetBackgroundColor()),
      border_color(theme.GetBorderColor()),
      disabled_foreground(theme.GetDisableColor()),
      disabled_border_color(theme.GetDisableColor()) {}

Size AtLeastOneLine(const Window& window, Size size) {
  const int font_size = window.GetTheme().DefaultFont()->GetFontSize();
  return size.Max({0, static_cast<int>(1.3333 * font_size) + 8});
}

template <typename Base>
BasicWidget<Base>::BasicWidget(Window& window, Point position, Size size)
    : Base(window), style_(window.GetTheme()), desired_size_(size.Max(ZeroSize)) {
  Base::SetPosition(position.X, position.Y);
  this->SetSize(desired_size_);
}

template <typename Base>
void BasicWidget<Base>::SetDesiredSize(int width, int height) {
  const Size size = Size{width, height}.Max(ZeroSize);
  if (std::exchange(desired_size_, size) == size) return;
  this->SetSize(size);
  this->Relayout();
}

template <typename Base>
void BasicWidget<Base>::SetEnabled(bool enabled) {
  Set(enabled_, enabled);
  if (!enabled) DropFocus();
}

template <typename Base>
void BasicWidget<Base>::SetVisible(bool visible) {
  Base::SetVisible(visible);
  if (!visible) DropFocus();
}

template <typename Base>
void BasicWidget<Base>::DropFocus() {
  Window& window = this->GetWindow();
  for (const Control* holder = window.Focus(); holder; holder = holder->Parent()) {
    if (holder != this) continue;
    window.SetFocus(nullptr);
    return;
  }
}

template <typename Base>
void BasicWidget<Base>::Fill(Canvas& canvas, Rect rect, Color color) const {
  if (color.A > 0) canvas.DrawRoundedRect(rect, style_.rounding, TransparentPen, {color});
}

template <typename Base>
void BasicWidget<Base>::Outline(Canvas& canvas, Rect rect, Color color) const {
  canvas.DrawRoundedRect(rect, style_.rounding, {1, color}, TransparentBrush);
}

template <typename Base>
void BasicWidget<Base>::PaintBorder(Canvas& canvas, Rect rect) const {
  if (style_.border) Outline(canvas, rect, BorderColor());
}

template <typename Base>
void BasicWidget<Base>::PaintText(Canvas& canvas, std::string_view text, Rect rect,
                                  Color color) const {
  canvas.DrawText(style_.font, text, rect, color, style_.horizontal, style_.vertical);
}

template class BasicWidget<Control>;
template class BasicWidget<Container>;

}  // namespace vexo::tovu

#include "gui/tovu/button.h"

#include <algorithm>
#include <array>

namespace vexo::tovu {
namespace {

constexpr float kHoverFill = 1.1f;
constexpr float kPressedText = 1.2f;
constexpr float kPressedFill = 1.3f;
constexpr Color kPressedBorder = Gray40.MulRGB(1.4f);
constexpr Color kCrossHover{220 / 255.f, 40 / 255.f, 0, 1};

// A sheet with a red head, two rings and three rows of days.
RgbaImage CalendarPicture() {
  constexpr int kSide = 64;
  using Pixel = std::array<uint8_t, 4>;
  constexpr Pixel kPaper{235, 235, 235, 255}, kHead{210, 55, 40, 255}, kInk{90, 90, 90, 255};

  RgbaImage image{{kSide, kSide}, std::vector<uint8_t>(kSide * kSide * 4)};
  const auto fill = [&](Point corner, Size size, Pixel pixel) {
    for (int y = corner.Y; y < corner.Y + size.H; ++y) {
      for (int x = corner.X; x < corner.X + size.W; ++x) {
        std::ranges::copy(pixel, &image.Pixels[(y * kSide + x) * 4]);
      }
    }
  };
  fill({4, 8}, {56, 52}, kPaper);
  fill({4, 8}, {56, 14}, kHead);
  for (const int x : {15, 43}) fill({x, 2}, {6, 13}, kPaper);
  for (int day = 1; day < 11; ++day) fill({10 + day % 4 * 12, 27 + day / 4 * 11}, {8, 7}, kInk);
  return image;
}

}  // namespace

Button::Button(Window& window, Point position, Size size, std::string text)
    : Widget(window, position, AtLeastOneLine(window, size)),
      text_(std::move(text)),
      hover_color_(style_.background.MulRGB(kHoverFill)) {
  style_.horizontal = AlignCenter;
  style_.border_color = Gray40;
}

void Button::SetBackgroundColor(Color color) {
  Widget::SetBackgroundColor(color);
  SetHoverColor(color.MulRGB(kHoverFill));
}

void Button::MouseExit(const MouseEvent&) {
  pressed_ = false;
  Redraw();
}

void Button::MouseUp(const MouseEvent&) {
  Redraw();
  if (std::exchange(pressed_, false) && IsEnabled()) OnButton.Fire();
}

void Button::Paint(Canvas& canvas) {
  Fill(canvas, Box(), FillColor());

  if (!text_.empty()) {
    const float shade = IsMouseDown(MouseButtonLeft) ? kPressedText : 1;
    PaintText(canvas, text_, Box(), TextColor(style_.foreground.MulRGB(shade)));
  } else if (symbol_ == SIGN_OPEN) {
    PaintChevrons(canvas);
  } else if (symbol_ == SIGN_CROSS) {
    PaintCross(canvas);
  } else if (symbol_ == SIGN_CALENDAR) {
    PaintCalendar(canvas);
  }

  if (style_.border && symbol_ != SIGN_CALENDAR) {
    Outline(canvas, Box(), pressed_ && IsEnabled() ? kPressedBorder : BorderColor());
  }
}

Color Button::FillColor() const {
  if (!IsEnabled()) return {};
  if (pressed_) return style_.background.MulRGB(kPressedFill);
  if (IsMouseOver()) return hover_color_;
  return symbol_ == SIGN_CALENDAR ? Color{} : style_.background;
}

void Button::PaintChevrons(Canvas& canvas) const {
  const Point mid = Box().Mid();
  const int left = Width() / 5, right = Width() - left, rise = Height() / 5;
  const Pen pen{2, TextColor()};
  canvas.DrawLines({{{left, mid.Y - rise}}, {{mid.X, rise}}, {{right, mid.Y - rise}}}, pen);
  canvas.DrawLines({{{right, mid.Y + rise}}, {{mid.X, Height() - rise}}, {{left, mid.Y + rise}}},
                   pen);
}

void Button::PaintCross(Canvas& canvas) const {
  canvas.DrawRect(Box(), {IsEnabled() && IsMouseOver() ? kCrossHover : style_.background});
  const int inset = Height() / 4, right = Width() - inset, bottom = Height() - inset;
  const Pen pen{2, IsEnabled() ? White : Gray60};
  canvas.DrawLine({inset, inset}, {right, bottom - 1}, pen);
  canvas.DrawLine({right, inset + 1}, {inset, bottom}, pen);
}

void Button::PaintCalendar(Canvas& canvas) {
  if (!calendar_) calendar_ = GetDriver().CreateTexture(CalendarPicture(), 1);
  const int side = std::min(Width(), Height());
  canvas.DrawTexture(calendar_, NewRect(0, 0, side, side));
}

}  // namespace vexo::tovu

#include "gui/tovu/message_box.h"

#include "gui/tovu/parts/text_fit.h"
#include "libs/funcs/text.h"

namespace vexo::tovu {
namespace {

constexpr int kHeaderHeight = 28;
constexpr Color kCloseSquareColor{180.f / 255, 30.f / 255, 0, 1};

}  // namespace

MessageBox::MessageBox(Window& window, Point position, Size size, std::string_view caption,
                       std::string_view message, bool question)
    : Popup(window, position, size),
      home_(position),
      question_(question),
      caption_font_(GetTheme().GetFont(BuiltinFont::DefaultFont, Scaled(14))),
      caption_color_(GetTheme().GetCaptionColor()),
      header_color_(AccentColor(style_.background)),
      cross_hover_color_(style_.foreground) {
  style_.font = GetTheme().GetFont(BuiltinFont::DefaultFont, Scaled(10));
  style_.horizontal = AlignCenter;
  for (const char32_t letter : ToUtf32(caption)) caption_ += {letter, U' '};
  MessageBox::SetDesiredSize(size.W, size.H);
  SetCenter(true);
  message_ = Join(WrapText(*style_.font, message, FieldRect().W()), "\n");
}

void MessageBox::SetCenter(bool center) {
  center_ = center;
  SetPosition(home_.X, home_.Y);
}

void MessageBox::SetPosition(int x, int y) {
  const Point position = center_ ? CenteredIn(GetWindow(), Box().Size()) : Point{x, y};
  Popup::SetPosition(position.X, position.Y);
}

void MessageBox::SetDesiredSize(int width, int height) {
  unscaled_ = Size{width, height}.Max(ZeroSize);
  Popup::SetDesiredSize(Scaled(width), Scaled(height));
}

void MessageBox::SetBackgroundColor(Color color) {
  Popup::SetBackgroundColor(color);
  Set(hover_color_, ColorLight(color, 10));
}

Rect MessageBox::HeaderRect() const { return NewRect(0, 0, Width(), Scaled(kHeaderHeight)); }

Rect MessageBox::FieldRect() const {
  return NewRect(0, HeaderRect().H(), Scaled(unscaled_.W - 20), Scaled(unscaled_.H - 120))
      .Offset({Scaled(10), Scaled(30)});
}

Rect MessageBox::RectOf(Area area) const {
  const int header = HeaderRect().H();
  if (area == Area::kCross) return NewRect(Width() - header, 0, Width(), header);
  if (area == Area::kYes && !question_) return {};
  const int from_middle = area == Area::kYes ? -80 : question_ ? 10 : -35;
  return CombineToRect({Scaled(unscaled_.W / 2 + from_middle), Scaled(unscaled_.H - 60)},
                       {Scaled(70), Scaled(22)});
}

MessageBox::Area MessageBox::AreaAt(Point point) const {
  for (const Area area : {Area::kCross, Area::kYes, Area::kNo}) {
    if (RectOf(area).Contains(point)) return area;
  }
  return Area::kNone;
}

// What was pressed decides, wherever the button is released.
void MessageBox::MouseUp(const MouseEvent& event) {
  const Area area = AreaAt(event.Point);
  if (area == Area::kNone) return;
  if (area != Area::kCross) {
    accept_ = area == Area::kYes;
    OnMessageBox.Fire();
    accept_ = false;
  }
  Destroy();
}

void MessageBox::Paint(Canvas& canvas) {
  canvas.DrawRect(Box(), {style_.background});
  PaintHeader(canvas);
  PaintText(canvas, message_, FieldRect(), style_.foreground);
  if (question_) PaintButton(canvas, Area::kYes, "yes");
  PaintButton(canvas, Area::kNo, question_ ? "no" : "close");
  canvas.DrawRoundedRect(Box(), 0, {1, style_.border_color}, TransparentBrush);
}

void MessageBox::PaintHeader(Canvas& canvas) const {
  const Rect header = HeaderRect();
  canvas.DrawRect(header, {header_color_});

  const bool hovered = hovered_ == Area::kCross;
  const Rect square = RectOf(Area::kCross);
  if (hovered) canvas.DrawRect(square, {kCloseSquareColor});
  const int inset = square.H() / 3;
  const auto [min, max] = square.Contract({inset, inset, inset, inset});
  const Pen pen = hovered ? Pen{1, cross_hover_color_} : Pen{2, style_.border_color};
  canvas.DrawLine(min, {max.X, max.Y - 1}, pen);
  canvas.DrawLine({max.X, min.Y + 1}, {min.X, max.Y}, pen);

  canvas.DrawLine({0, header.H() - 1}, {Width(), header.H() - 1}, {1, style_.border_color});

  // Large letters at the places of the small ones: the blanks between them make the room.
  const auto places = style_.font->Layout({caption_, header, AlignCenter, AlignMiddle});
  canvas.DrawRunes(caption_font_, caption_, places, caption_color_);
}

void MessageBox::PaintButton(Canvas& canvas, Area button, std::string_view label) const {
  const Color fill = hovered_ == button ? hover_color_ : style_.background;
  canvas.DrawRoundedRect(RectOf(button), style_.rounding, {1, style_.border_color}, {fill});
  PaintText(canvas, label, RectOf(button), style_.foreground);
}

}  // namespace vexo::tovu

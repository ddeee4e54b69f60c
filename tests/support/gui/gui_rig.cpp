#include "support/gui/gui_rig.h"

#include "libs/funcs/text.h"

namespace vexo::zunt {

void PrintTo(Point point, std::ostream* out) { *out << fmt::format("({}, {})", point.X, point.Y); }

void PrintTo(Size size, std::ostream* out) { *out << fmt::format("{} x {}", size.W, size.H); }

void PrintTo(Rect rect, std::ostream* out) {
  *out << testing::PrintToString(rect.Min) << " to " << testing::PrintToString(rect.Max);
}

void PrintTo(Color color, std::ostream* out) {
  *out << fmt::format("rgba({}, {}, {}, {})", color.R, color.G, color.B, color.A);
}

}  // namespace vexo::zunt

namespace vexo::test {

using namespace zunt;

namespace {

bool IsVisibleText(const Drawn& drawn) {
  return drawn.kind == Drawn::Kind::kText && drawn.bounds.Overlaps(drawn.clip);
}

}  // namespace

template <typename E>
void GuiUser::Send(Event<E>& event, const E& payload) {
  driver_.Run();
  event.Fire(payload);
  driver_.Run();
}

MouseEvent GuiUser::Mouse(MouseButton button) const {
  return {.Button = button, .State = buttons_, .Point = viewport_->pointer};
}

Point GuiUser::Middle(const Control& control) {
  driver_.Run();
  return At(control, control.ClientRect().Mid());
}

Point GuiUser::At(const Control& control, Point point) {
  driver_.Run();
  return control.WindowPoint() + point;
}

Point GuiUser::Plus(const Control& stepper) {
  return At(stepper, {stepper.GetSize().W - 3, stepper.GetSize().H / 2});
}

Point GuiUser::Minus(const Control& stepper) { return At(stepper, {3, stepper.GetSize().H / 2}); }

void GuiUser::MoveTo(Point point) {
  viewport_->pointer = point;
  Send(viewport_->OnMouseMove, Mouse());
}

void GuiUser::Press(Point point, MouseButton button) {
  if (point != viewport_->pointer) MoveTo(point);
  buttons_ |= ButtonBit(button);
  Send(viewport_->OnMouseDown, Mouse(button));
}

void GuiUser::Release(Point point, MouseButton button) {
  if (point != viewport_->pointer) MoveTo(point);
  buttons_ &= ~ButtonBit(button);
  Send(viewport_->OnMouseUp, Mouse(button));
}

void GuiUser::Click(Point point, MouseButton button) {
  Press(point, button);
  Release(point, button);
}

void GuiUser::ClickText(std::string_view text) {
  const std::optional<Drawn> drawn = FindText(text);
  ASSERT_TRUE(drawn) << text << " is not among " << testing::PrintToString(Texts());
  Click(drawn->bounds.Intersect(drawn->clip).Mid());
}

void GuiUser::Drag(Point from, Point to, int steps) {
  Press(from);
  const Point way = to - from;
  for (int i = 1; i <= steps; ++i) MoveTo(from + Point{way.X * i / steps, way.Y * i / steps});
  Release(to);
}

void GuiUser::Wheel(Point point, int notches) {
  if (point != viewport_->pointer) MoveTo(point);
  MouseEvent event = Mouse();
  event.ScrollY = notches * kScrollPerNotch;
  Send(viewport_->OnMouseScroll, event);
}

void GuiUser::KeyDown(KeyboardKey key, KeyboardModifier modifier) {
  Send(viewport_->OnKeyDown, {key, modifier});
}

void GuiUser::KeyRepeat(KeyboardKey key, KeyboardModifier modifier) {
  Send(viewport_->OnKeyRepeat, {key, modifier});
}

void GuiUser::KeyUp(KeyboardKey key, KeyboardModifier modifier) {
  Send(viewport_->OnKeyUp, {key, modifier});
}

void GuiUser::Key(KeyboardKey key, KeyboardModifier modifier) {
  KeyDown(key, modifier);
  KeyUp(key, modifier);
}

void GuiUser::Type(std::string_view text) {
  for (const char32_t rune : ToUtf32(text)) Send(viewport_->OnKeyStroke, {rune});
}

std::vector<Drawn> GuiUser::Drawing() {
  driver_.Run();
  if (!viewport_->frame) return {};
  return static_cast<const RecordingCanvas&>(*viewport_->frame).Drawing();
}

std::vector<std::string> GuiUser::Texts() {
  std::vector<std::string> texts;
  for (const Drawn& drawn : Drawing()) {
    if (IsVisibleText(drawn)) texts.push_back(drawn.text);
  }
  return texts;
}

std::optional<Drawn> GuiUser::FindText(std::string_view text) {
  std::optional<Drawn> found;
  for (const Drawn& drawn : Drawing()) {
    if (IsVisibleText(drawn) && drawn.text == text) found = drawn;
  }
  return found;
}

Color GuiUser::ColorAt(Point point) {
  Color color;
  for (const Drawn& drawn : Drawing()) {
    const bool fills = drawn.kind != Drawn::Kind::kText && drawn.color.A > 0;
    if (fills && drawn.bounds.Contains(point) && drawn.clip.Contains(point)) color = drawn.color;
  }
  return color;
}

}  // namespace vexo::test

#include "gui/tovu/parts/captioned_dialog.h"

#include "gui/tovu/button.h"
#include "gui/tovu/parts/popup.h"
#include "gui/tovu/static_line.h"
#include "gui/tovu/text_label.h"

namespace vexo::tovu {
namespace {

constexpr int kCaptionHeight = 25;

}  // namespace

CaptionedDialog::CaptionedDialog(Window& window, Point position, Size size, std::string caption)
    : Composite(window, position, size), home_(position) {
  style_.background = Gray30;

  auto& label =
      Add<TextLabel>(Point{}, Size{size.W - kCaptionHeight, kCaptionHeight}, std::move(caption));
  label.SetHorizontalAlignment(AlignCenter);
  label.SetBorder(false);
  label.SetForegroundColor(IceBlue);

  Add<StaticLine>(Point{1, kCaptionHeight}, Size{size.W - 2, 1});

  auto& cross =
      Add<Button>(Point{size.W - kCaptionHeight - 1, 1}, Size{kCaptionHeight, kCaptionHeight});
  cross.SetBorder(false);
  cross.SetRounding(0);
  cross.SetSymbol(SIGN_CROSS);
  cross.SetBackgroundColor(Red);
  cross.OnButton([this] { Answer(false); });

  auto& ok = Add<Button>(Point{size.W / 2 - 35, size.H - 40}, Size{70, 24}, "OK");
  ok.OnButton([this] { Answer(true); });
}

void CaptionedDialog::SetCenter(bool center) {
  const Point position = center ? CenteredIn(GetWindow(), Box().Size()) : home_;
  SetPosition(position.X, position.Y);
}

void CaptionedDialog::SetEnabled(bool enabled) {
  Composite::SetEnabled(enabled);
  for (Control* child : Children()) enabled ? child->Enable() : child->Disable();
}

Rect CaptionedDialog::ContentRect(int top, int height) const {
  const int width = Width() * 4 / 5;
  return CombineToRect({(Width() - width) / 2, top}, {width, height});
}

void CaptionedDialog::Paint(Canvas& canvas) {
  canvas.DrawRoundedRect(Box(), 0, {2, style_.disabled_border_color}, {style_.background});
  Container::Paint(canvas);
}

void CaptionedDialog::Answer(bool accept) {
  accept_ = accept;
  Answered();
}

}  // namespace vexo::tovu

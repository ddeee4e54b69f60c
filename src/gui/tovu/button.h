#pragma once

#include <string>

#include "gui/tovu/widget.h"

namespace vexo::tovu {

/// A push button that shows a text or, without one, a symbol. It is made at least one line high.
class Button : public Widget {
 public:
  Button(Window& window, Point position, Size size, std::string text = "");

  std::string_view CtrlType() const override { return "BUTTON"; }

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { Set(text_, std::move(text)); }
  /// `SIGN_OPEN`, `SIGN_CROSS` and `SIGN_CALENDAR` have a drawing.
  void SetSymbol(SignType symbol) { Set(symbol_, symbol); }

  /// The hover and pressed fills follow.
  void SetBackgroundColor(Color color) override;
  void SetHoverColor(Color color) { Set(hover_color_, color); }

  /// Any mouse button was pressed and released, and the pointer never left in between.
  Event<> OnButton;

 private:
  void MouseEnter(const MouseEvent&) override { Redraw(); }
  void MouseExit(const MouseEvent&) override;
  void MouseDown(const MouseEvent&) override { Set(pressed_, IsEnabled()); }
  void MouseUp(const MouseEvent&) override;

  void Paint(Canvas& canvas) override;
  Color FillColor() const;
  void PaintChevrons(Canvas& canvas) const;
  void PaintCross(Canvas& canvas) const;
  void PaintCalendar(Canvas& canvas);

  std::string text_;
  SignType symbol_ = SIGN_NONE;
  Color hover_color_;
  TexturePtr calendar_;
  bool pressed_ = false;
};

}  // namespace vexo::tovu

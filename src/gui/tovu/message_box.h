#pragma once

#include <string>

#include "gui/tovu/parts/popup.h"

namespace vexo::tovu {

/// A message in the middle of the window, with "close" or, as a question, with "yes" and "no". It
/// removes itself after an answer, and without one at its cross or at a release outside it.
class MessageBox : public Popup<Widget> {
 public:
  /// The size and the whole layout are multiplied by the theme's scale.
  MessageBox(Window& window, Point position, Size size, std::string_view caption,
             std::string_view message, bool question);

  std::string_view CtrlType() const override { return "MESSAGEBOX"; }

  /// True only inside the listeners of `OnMessageBox`, after "yes".
  bool Accept() const { return accept_; }

  /// Moves to the middle of the window, or to the position it was made with.
  void SetCenter(bool center);
  /// Has no effect while the box is centred.
  void SetPosition(int x, int y) override;
  void SetDesiredSize(int width, int height) override;
  void SetCaptionColor(Color color) { Set(caption_color_, color); }
  /// The fill of a hovered button follows.
  void SetBackgroundColor(Color color) override;

  /// A button was pressed.
  Event<> OnMessageBox;

 private:
  enum class Area { kNone, kCross, kYes, kNo };

  int Scaled(int length) const { return static_cast<int>(length * GetTheme().GetScale()); }
  Rect HeaderRect() const;
  Rect FieldRect() const;
  Rect RectOf(Area area) const;
  Area AreaAt(Point point) const;

  void MouseMove(const MouseEvent& event) override { Set(hovered_, AreaAt(event.Point)); }
  void MouseExit(const MouseEvent&) override { Set(hovered_, Area::kNone); }
  void MouseUp(const MouseEvent& event) override;

  void Paint(Canvas& canvas) override;
  void PaintHeader(Canvas& canvas) const;
  void PaintButton(Canvas& canvas, Area button, std::string_view label) const;

  Point home_;
  Size unscaled_;
  bool question_;
  std::u32string caption_;
  std::string message_;
  FontPtr caption_font_;
  Color caption_color_;
  Color header_color_;
  Color cross_hover_color_;
  Color hover_color_ = ColorLight(Gray15, 10);
  Area hovered_ = Area::kNone;
  bool center_ = true;
  bool accept_ = false;
};

}  // namespace vexo::tovu

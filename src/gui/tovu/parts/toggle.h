#pragma once

#include <string>

#include "gui/tovu/widget.h"

namespace vexo::tovu {

/// An on/off state with a caption. The left button flips it as it goes down, and again each time
/// the held pointer comes back.
class Toggle : public Widget {
 public:
  Toggle(Window& window, Point position, std::string text);

  bool IsChecked() const { return checked_; }
  void SetChecked(bool checked) { Set(checked_, checked); }

  const std::string& Text() const { return text_; }
  /// The widget shrinks or grows to the new text.
  void SetText(std::string text);

  /// Any button that was pressed on the widget has been released, wherever.
  Event<> OnCheck;

 protected:
  static constexpr int kTickSize = 16;

  virtual void FitToText() = 0;

  /// The size of the text with `margin` beside it.
  Size FittingSize(int margin) const;
  bool Hovered() const { return IsEnabled() && IsMouseOver(); }
  bool Held() const { return IsEnabled() && IsMouseDown(MouseButtonLeft); }
  Rect TickRect(int left) const;
  /// Nothing while unchecked.
  void PaintTick(Canvas& canvas, int left) const;

 private:
  void MouseEnter(const MouseEvent&) override;
  void MouseExit(const MouseEvent&) override { Redraw(); }
  void MouseDown(const MouseEvent& event) override;
  void MouseUp(const MouseEvent&) override;

  std::string text_;
  bool checked_ = false;
};

}  // namespace vexo::tovu

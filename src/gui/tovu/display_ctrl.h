#pragma once

#include <string>

#include "gui/tovu/parts/scroller.h"
#include "gui/tovu/widget.h"
#include "libs/funcs/lists.h"

namespace vexo::tovu {

/// Shows a text that the user cannot edit: as one block (`SINGLELINE`), or as lines that scroll
/// and are cut (`NOWRAP`) or wrapped (`LINEWRAP`). It is made at least one line high.
class DisplayCtrl : public Widget {
 public:
  DisplayCtrl(Window& window, Point position, Size size, std::string text = "",
              TextAlign mode = SINGLELINE);

  std::string_view CtrlType() const override { return "DISPLAYCTRL"; }

  const std::string& Text() const { return text_; }
  const std::string& GetText() const { return text_; }
  /// Wraps for the present size, font and slider, so set those first. The scroll position stays.
  void SetText(std::string text);

  /// The width of the slider, at least 2.
  void SetVerticalScrollBar(int width) { Set(slider_width_, std::max(width, 2)); }
  void SetFont(FontPtr font) override;
  /// The text takes a contrasting colour.
  void SetBackgroundColor(Color color) override;

  /// The left button was pressed on the display and has been released, also after a drag.
  Event<> OnDisplayCtrlLeft;

 private:
  Rect ListRect() const { return Box().Contract({3, 2, slider_width_ + 1, 2}); }
  ScrollGeometry Geometry() const;

  void MouseDown(const MouseEvent& event) override;
  void MouseUp(const MouseEvent& event) override;
  void MouseScroll(const MouseEvent& event) override;

  void Paint(Canvas& canvas) override;
  void PaintLines(Canvas& canvas) const;

  TextAlign mode_;
  std::string text_;
  Stringlist lines_;  // None for a block.
  int line_height_;
  int slider_width_ = 2;
  Scroller scroller_{*this, [this] { return Geometry(); }};
};

}  // namespace vexo::tovu

#pragma once

#include <string>
#include <utility>

#include "gui/tovu/widget.h"

namespace vexo::tovu {

/// A widget with a label across the top edge of its frame, placed by the horizontal alignment.
template <typename Base>
class LabelledFrame : public Base {
 public:
  LabelledFrame(Window& window, Point position, Size size, std::string label)
      : Base(window, position, size), label_(std::move(label)) {
    this->style_.background = {};
  }

  void SetLabelColor(Color color) { this->Set(label_color_, color); }

 protected:
  const std::string& Label() const { return label_; }

  /// The box, less the half line that the label stands out.
  Rect Frame() const {
    return this->Box().Contract({.T = label_.empty() ? 0 : this->FontHeight() / 2});
  }

  /// Paints the border and the label, on a strip that hides the line behind it. On a filled
  /// frame the label may be put `inset` lower.
  void PaintFrame(Canvas& canvas, int inset = 0) const {
    this->PaintBorder(canvas, Frame());
    if (label_.empty()) return;

    const Style& style = this->style_;
    const Size size = this->TextSize(label_);
    const int room = this->Width() - size.W;
    const int left = style.horizontal == AlignRight    ? room - kIndent
                     : style.horizontal == AlignCenter ? room / 2
                                                       : kIndent;
    const bool filled = style.background != Color{};
    const Rect strip = NewRect(left, filled ? inset + 1 : 0, left + size.W, inset + size.H);
    canvas.DrawRect(strip,
                    {filled ? style.background : this->GetTheme().GetWindowBackgroundColor()});
    canvas.DrawText(style.font, label_, strip, this->TextColor(label_color_), AlignLeft, AlignTop);
  }

 private:
  static constexpr int kIndent = 15;

  std::string label_;
  Color label_color_ = IceBlue;
};

}  // namespace vexo::tovu

#pragma once

#include <functional>

#include "gui/zunt/mixins/control.h"

namespace vexo::tovu {

/// What a `Scroller` moves, and where its slider runs, in the owner's coordinates.
struct ScrollGeometry {
  int view_height = 0;
  int line_count = 0;
  int line_height = 0;
  zunt::Rect track;
  int min_thumb_height = 0;
};

/// Scrolls lines of equal height up and down: by the wheel, by dragging the lines and by dragging
/// the thumb of a slider. It asks for the geometry whenever it needs it, so the offset is always in
/// range, and it has its owner repainted when the lines move.
class Scroller {
 public:
  /// The lines follow a held pointer in steps of this many pixels.
  static constexpr int kDragStep = 7;

  Scroller(zunt::Control& owner, std::function<ScrollGeometry()> geometry)
      : owner_(owner), geometry_(std::move(geometry)) {}

  /// How many pixels of the lines lie above the view.
  int Offset() const;
  void ScrollTo(int offset);
  /// Scrolls no further than it takes to show the whole line.
  void ScrollIntoView(int line);
  /// One line per turn, however far the wheel went.
  void Wheel(int scroll_y);

  /// The lines from `FirstLine` up to, not including, `EndLine` show at least in part.
  int FirstLine() const;
  int EndLine() const;
  /// These two count `y` from the top of the view. `LineAt` gives -1 where there is no line.
  int LineTop(int line) const { return line * geometry_().line_height - Offset(); }
  int LineAt(int y) const;

  /// Starts a gesture; true if it is on the thumb.
  bool Press(zunt::Point point);
  /// Follows the pointer, also outside the owner. Does nothing without a press.
  void Drag(zunt::Point point);
  void Release() { gesture_ = Gesture::kNone; }
  bool Pressed() const { return gesture_ != Gesture::kNone; }
  bool DraggingThumb() const { return gesture_ == Gesture::kThumb; }
  /// The pointer has moved far enough for the press not to be a click.
  bool DraggingLines() const { return gesture_ == Gesture::kLines; }

  /// Empty while all lines fit.
  zunt::Rect Thumb() const;
  void PaintThumb(zunt::Canvas& canvas, zunt::Pen outline = zunt::TransparentPen) const;

 private:
  enum class Gesture { kNone, kPressed, kLines, kThumb };

  int MaxOffset() const;

  zunt::Control& owner_;
  std::function<ScrollGeometry()> geometry_;
  mutable int offset_ = 0;  // Pulled into range when it is read.
  Gesture gesture_ = Gesture::kNone;
  int anchor_y_ = 0;  // On the thumb: the pointer below its top. Else: the pointer's last step.
};

}  // namespace vexo::tovu

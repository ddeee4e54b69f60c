#pragma once

#include <string>

#include "gui/tovu/widget.h"

namespace vexo::tovu {

/// A box with a caption, a close cross and an "OK" button, around what a subclass adds. It stays
/// until its user calls `Destroy`.
class CaptionedDialog : public Composite {
 public:
  CaptionedDialog(Window& window, Point position, Size size, std::string caption);

  /// True after "OK", false after the cross.
  bool Accept() const { return accept_; }
  /// Moves to the middle of the window, or back to the position it was made with.
  void SetCenter(bool center);

  void SetEnabled(bool enabled) override;
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the whole box takes the mouse, children or not.
  bool ContainsPoint(Point point) const override { return Control::ContainsPoint(point); }

 protected:
  /// "OK" or the cross was clicked; `Accept` tells which.
  virtual void Answered() = 0;

  /// The middle four fifths of the width.
  Rect ContentRect(int top, int height) const;

  void Paint(Canvas& canvas) override;

 private:
  void Answer(bool accept);

  Point home_;
  bool accept_ = false;
};

}  // namespace vexo::tovu

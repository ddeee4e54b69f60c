#pragma once

#include <memory>

#include "gui/zunt/canvas.h"
#include "gui/zunt/cursor.h"
#include "gui/zunt/input.h"

namespace vexo::zunt {

/// One native window, as the UI thread sees it.
///
/// Every event fires from a UI task of its own, never from inside one of these calls. Once the
/// viewport is destroyed, changes do nothing and queries give the last known values.
class Viewport : public InputEvents {
 public:
  virtual ~Viewport() = default;

  /// While set, closing only fires `OnClose`, and the owner calls `Destroy`.
  virtual void BlockDestroy(bool block) = 0;
  /// What the close button does: queues `OnClose` and, unless that is blocked, destroys.
  virtual void Close() = 0;
  virtual void Destroy() = 0;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// Brings the window back from minimised or maximised.
  virtual void Restore() = 0;

  /// Shows a completed canvas. One that is overtaken by the next is never shown.
  virtual void SetCanvas(CanvasPtr canvas) = 0;
  virtual void SetCursor(CursorPtr cursor) = 0;
  /// The pointer in the client area, without the offset that mouse events have.
  virtual Point GetCursorPos() const = 0;

  virtual Point Position() const = 0;
  virtual void SetPosition(Point position) = 0;
  virtual Size SizeDips() const = 0;
  virtual Size SizePixels() const = 0;
  virtual void SetSizeDips(Size size) = 0;
  virtual void SetSizeLimits(Size min, Size max) = 0;

  Event<> OnClose;
  Event<> OnResize;
};

using ViewportPtr = std::shared_ptr<Viewport>;

}  // namespace vexo::zunt

#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "gui/zunt/color.h"
#include "gui/zunt/font.h"
#include "gui/zunt/math/geometry.h"
#include "gui/zunt/texture.h"

namespace vexo::zunt {

/// One corner of a polygon; with radius 0 it is sharp.
struct PolygonVertex {
  Point Position;
  float RoundedRadius = 0;
};

using Polygon = std::vector<PolygonVertex>;

class Canvas;
using CanvasPtr = std::shared_ptr<Canvas>;

/// A recorded drawing, in dips from its top-left corner. It is filled on the UI thread, never
/// changes after `Complete`, and keeps alive what it draws.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual zunt::Size Size() const = 0;
  virtual void Complete() = 0;

  /// `Push` saves the clip, `AddClip` narrows it and `Pop` restores it.
  virtual void Push() = 0;
  virtual void Pop() = 0;
  virtual void AddClip(Rect rect) = 0;

  /// Draws a completed canvas, which is not clipped to its own size.
  virtual void DrawCanvas(const CanvasPtr& canvas, Point offset) = 0;
  virtual void DrawLines(const Polygon& lines, Pen pen) = 0;
  /// The outline of a clockwise polygon lies inside it.
  virtual void DrawPolygon(const Polygon& polygon, Pen pen, Brush brush) = 0;
  virtual void DrawRect(Rect rect, Brush brush) = 0;
  /// Draws each character with its baseline at its point.
  virtual void DrawRunes(const FontPtr& font, std::u32string_view runes,
                         std::span<const Point> points, Color color) = 0;
  virtual void DrawTexture(const TexturePtr& texture, Rect rect) = 0;

  void DrawRoundedRect(Rect rect, float top_left, float top_right, float bottom_left,
                       float bottom_right, Pen pen, Brush brush);
  void DrawRoundedRect(Rect rect, float radius, Pen pen, Brush brush) {
    DrawRoundedRect(rect, radius, radius, radius, radius, pen, brush);
  }
  void DrawLine(Point from, Point to, Pen pen) { DrawLines({{from}, {to}}, pen); }
  /// Lays a UTF-8 text out in `rect` and draws it, unclipped.
  void DrawText(const FontPtr& font, std::string_view text, Rect rect, Color color,
                HorizontalAlignment h = AlignLeft, VerticalAlignment v = AlignMiddle);
};

/// Clips what is drawn until the end of the scope.
class ScopedClip {
 public:
  ScopedClip(Canvas& canvas, Rect rect) : canvas_(canvas) {
    canvas_.Push();
    canvas_.AddClip(rect);
  }
  ScopedClip(const ScopedClip&) = delete;
  ScopedClip& operator=(const ScopedClip&) = delete;
  ~ScopedClip() { canvas_.Pop(); }

 private:
  Canvas& canvas_;
};

}  // namespace vexo::zunt

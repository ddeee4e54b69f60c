#pragma once

#include <span>
#include <string_view>

#include "gui/zunt/drivers/gl/blitter.h"
#include "gui/zunt/drivers/gl/font.h"
#include "gui/zunt/drivers/gl/resolution.h"

namespace vexo::zunt::gl {

/// Draws the frames of one window: takes dips, and keeps the stack of clips and origins. The
/// window's OpenGL context must be current for every call, from construction to destruction.
class Context {
 public:
  explicit Context(DriverStats& stats) : resources_(stats), blitter_(resources_) {}

  void BeginDraw(Size size_dips, Size size_pixels);
  void EndDraw();

  /// Saves the clip and the origin, and moves the origin.
  void Push(Point offset = {});
  void Pop() { states_.pop_back(); }
  void AddClip(Rect rect);

  void DrawRect(Rect rect, Color color);
  void DrawShape(const Shape& shape, Color color);
  void DrawTexture(const Texture& texture, Rect rect);
  void DrawRunes(Font& font, std::u32string_view runes, std::span<const Point> points, Color color);

 private:
  Resources resources_;
  Blitter blitter_;
  Resolution resolution_;
  std::vector<DrawState> states_;
};

}  // namespace vexo::zunt::gl

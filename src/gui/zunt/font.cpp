#include "gui/zunt/font.h"

#include <algorithm>

#include "libs/funcs/text.h"

namespace vexo::zunt {
namespace {

// Moves a pen over the text, shows `visit` where each character starts, and gives the size covered.
template <typename Visit>
Size Walk(const Font& font, std::u32string_view runes, Visit visit) {
  const int line_height = font.GlyphMaxSize().H;
  Size size;
  Point pen;
  for (const char32_t rune : runes) {
    if (rune == '\n') {
      visit(Point{});
      pen = {0, pen.Y + line_height};
    } else {
      visit(pen);
      pen.X += font.Advance(rune);
      size = size.Max({pen.X, pen.Y + line_height});
    }
  }
  return size;
}

Point TopLeft(const TextBlock& block, Size size) {
  const Rect& area = block.AlignRect;
  Point corner = area.Min;
  if (block.H == AlignCenter) corner.X = area.Mid().X - size.W / 2;
  if (block.H == AlignRight) corner.X = area.Max.X - size.W;
  if (block.V == AlignMiddle) corner.Y = area.Mid().Y - size.H / 2;
  if (block.V == AlignBottom) corner.Y = area.Max.Y - size.H;
  return corner;
}

}  // namespace

void Font::LoadGlyphs(char32_t first, char32_t last) const {
  for (char32_t rune = std::min(first, last); rune < std::max(first, last); ++rune) Advance(rune);
}

Size Font::Measure(const TextBlock& block) const {
  return Walk(*this, block.Runes, [](Point) {}).Max({0, GlyphMaxSize().H});
}

std::vector<Point> Font::Layout(const TextBlock& block) const {
  std::vector<Point> points;
  points.reserve(block.Runes.size());
  const Size size = Walk(*this, block.Runes, [&](Point pen) { points.push_back(pen); });
  const Point origin = TopLeft(block, size) + Point{0, Ascent()};
  for (Point& point : points) point = point + origin;
  return points;
}

Size GetTextSize(const Font& font, std::string_view text) { return font.Measure({ToUtf32(text)}); }

Rect GetTextExtent(const Font& font, std::string_view text) {
  return CombineToRect({}, GetTextSize(font, text));
}

std::vector<Rect> GetGlyphRects(const Font& font, std::string_view text) {
  const TextBlock block{ToUtf32(text), {}, AlignLeft, AlignMiddle};
  const std::vector<Point> points = font.Layout(block);
  std::vector<Rect> rects;
  for (size_t i = 0; i < points.size(); ++i) {
    const int right = i + 1 < points.size() ? points[i + 1].X : font.Measure(block).W;
    rects.push_back({points[i], {right, points[i].Y + font.GlyphMaxSize().H}});
  }
  return rects;
}

}  // namespace vexo::zunt

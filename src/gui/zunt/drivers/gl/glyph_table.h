#pragma once

#include <deque>
#include <unordered_map>

#include "gui/zunt/drivers/gl/texture.h"
#include "gui/zunt/drivers/gl/typeface.h"

namespace vexo::zunt::gl {

/// Where a glyph is in the atlas.
struct GlyphEntry {
  const Texture* page;
  Rect bounds;   ///< In pixels from the pen on the baseline.
  Point offset;  ///< Added to `bounds`, gives its place on the page.
};

/// The atlas of one font at one resolution: pages that are filled row by row. It holds each glyph
/// of the font at most once, however many characters it stands for.
class GlyphTable {
 public:
  GlyphTable(Typeface& face, int dpi) : face_(face), dpi_(dpi) {}

  /// Rasterises the glyph if it is new.
  const GlyphEntry& Get(char32_t rune);

 private:
  GlyphEntry Add(const GlyphMask& mask);
  Point MakeRoom(Size size);

  Typeface& face_;
  int dpi_;
  std::unordered_map<char32_t, const GlyphEntry*> index_;
  std::unordered_map<unsigned, GlyphEntry> entries_;
  std::deque<Texture> pages_;
  Point next_point_;  // On the last page; earlier ones are never revisited.
  int row_height_ = 0;
};

}  // namespace vexo::zunt::gl

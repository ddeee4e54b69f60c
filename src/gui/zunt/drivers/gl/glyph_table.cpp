#include "gui/zunt/drivers/gl/glyph_table.h"

namespace vexo::zunt::gl {
namespace {

constexpr int kGlyphPageSide = 512;
constexpr int kGlyphSizeAlignment = 8;
constexpr int kGlyphPadding = 1;

int PageSideFor(int glyph_side) {
  const int side = std::max(glyph_side, kGlyphPageSide);
  return (side + kGlyphSizeAlignment - 1) / kGlyphSizeAlignment * kGlyphSizeAlignment;
}

}  // namespace

const GlyphEntry& GlyphTable::Get(char32_t rune) {
  const GlyphEntry*& known = index_[rune];
  if (!known) {
    const unsigned glyph = face_.GlyphIndex(rune);
    const auto [entry, is_new] = entries_.try_emplace(glyph);
    if (is_new) entry->second = Add(face_.Rasterise(glyph, dpi_));
    known = &entry->second;
  }
  return *known;
}

GlyphEntry GlyphTable::Add(const GlyphMask& mask) {
  const Size size = mask.bounds.Size();
  const Point corner = MakeRoom(size);
  pages_.back().CopyMask(CombineToRect(corner, size), mask.coverage);
  return {&pages_.back(), mask.bounds, corner - mask.bounds.Min};
}

Point GlyphTable::MakeRoom(Size size) {
  const Size page = pages_.empty() ? ZeroSize : pages_.back().SizePixels();
  if (next_point_.X + size.W > page.W) {
    next_point_ = {0, next_point_.Y + std::exchange(row_height_, 0) + kGlyphPadding};
  }
  if (pages_.empty() || size.W > page.W || next_point_.Y + size.H > page.H) {
    pages_.emplace_back(Size{PageSideFor(size.W), PageSideFor(size.H)});
    next_point_ = {};
    row_height_ = 0;
  }
  row_height_ = std::max(row_height_, size.H);
  return std::exchange(next_point_, next_point_ + Point{size.W + kGlyphPadding, 0});
}

}  // namespace vexo::zunt::gl

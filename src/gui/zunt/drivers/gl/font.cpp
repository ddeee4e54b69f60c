#include "gui/zunt/drivers/gl/font.h"

namespace vexo::zunt::gl {

int Font::Advance(char32_t rune) const {
  const auto [advance, is_new] = advances_.try_emplace(rune);
  if (is_new) advance->second = face_->AdvanceDips(face_->GlyphIndex(rune));
  return advance->second;
}

GlyphTable& Font::GlyphsAt(Resolution resolution) {
  const int dpi = std::max(1, resolution.IntDipsToPixels(Typeface::kNominalDpi));
  return tables_by_dpi_.try_emplace(dpi, *face_, dpi).first->second;
}

Result<FontPtr> NewFont(std::string_view data, int size) {
  auto face = Typeface::Parse(data, size);
  if (!face) return Fail(face);
  return std::make_shared<Font>(std::move(*face), size);
}

}  // namespace vexo::zunt::gl

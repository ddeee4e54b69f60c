#include "gui/zunt/drivers/gl/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace vexo::zunt::gl {
namespace {

constexpr int kFractionBits = 6;  // FreeType counts in 64ths of a pixel.
constexpr int kMaxSize = 4096;

}  // namespace

Result<std::unique_ptr<Typeface>> Typeface::Parse(std::string_view data, int size) {
  if (size < 1 || size > kMaxSize) return Fail("font size {} is out of range", size);
  auto self = std::make_unique<Typeface>(ParseOnly{}, data, size);
  FT_Error error = FT_Init_FreeType(&self->library_);
  if (!error) {
    error = FT_New_Memory_Face(self->library_, reinterpret_cast<const FT_Byte*>(self->data_.data()),
                               static_cast<FT_Long>(data.size()), 0, &self->face_);
  }
  if (error || !FT_IS_SCALABLE(self->face_)) return Fail("not a TrueType font (error {})", error);

  const auto to_dips = [&](FT_Pos units) {
    return static_cast<int>(FT_MulDiv(units, size << kFractionBits, self->face_->units_per_EM) >>
                            kFractionBits);
  };
  const FT_BBox& box = self->face_->bbox;
  self->bounds_ = {{to_dips(box.xMin), to_dips(box.yMin)}, {to_dips(box.xMax), to_dips(box.yMax)}};
  return self;
}

Typeface::~Typeface() { FT_Done_FreeType(library_); }

unsigned Typeface::GlyphIndex(char32_t rune) {
  const std::lock_guard lock(mutex_);
  return FT_Get_Char_Index(face_, rune);
}

int Typeface::AdvanceDips(unsigned glyph) {
  const std::lock_guard lock(mutex_);
  if (!Load(glyph, kNominalDpi, FT_LOAD_DEFAULT)) return 0;
  return static_cast<int>((face_->glyph->advance.x + 63) >> kFractionBits);
}

GlyphMask Typeface::Rasterise(unsigned glyph, int dpi) {
  const std::lock_guard lock(mutex_);
  if (!Load(glyph, dpi, FT_LOAD_RENDER)) return {};
  const FT_Bitmap& bitmap = face_->glyph->bitmap;
  const int left = face_->glyph->bitmap_left, top = -face_->glyph->bitmap_top;
  const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
  GlyphMask mask{{{left, top}, {left + width, top + height}}};
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = bitmap.buffer + y * bitmap.pitch;
    mask.coverage.insert(mask.coverage.end(), row, row + width);
  }
  return mask;
}

bool Typeface::Load(unsigned glyph, int dpi, int32_t flags) {
  if (dpi != dpi_) {
    dpi_ = FT_Set_Char_Size(face_, 0, size_ << kFractionBits, dpi, dpi) ? 0 : dpi;
    if (dpi_ == 0) return false;
  }
  flags |= FT_LOAD_NO_AUTOHINT | FT_LOAD_NO_BITMAP;
  return !FT_Load_Glyph(face_, glyph, flags) || !FT_Load_Glyph(face_, 0, flags);
}

}  // namespace vexo::zunt::gl

#pragma once

#include <map>
#include <unordered_map>

#include "gui/zunt/drivers/gl/glyph_table.h"
#include "gui/zunt/drivers/gl/resolution.h"
#include "gui/zunt/font.h"

namespace vexo::zunt::gl {

/// A TrueType font at one size. Its advances belong to the UI thread, its atlases to the main one.
class Font final : public zunt::Font {
 public:
  Font(std::unique_ptr<Typeface> face, int size) : face_(std::move(face)), size_(size) {}

  int GetFontSize() const override { return size_; }
  Size GlyphMaxSize() const override { return face_->Bounds().Size(); }
  int Ascent() const override { return face_->Bounds().Max.Y; }
  int Advance(char32_t rune) const override;

  GlyphTable& GlyphsAt(Resolution resolution);

 private:
  const std::unique_ptr<Typeface> face_;
  const int size_;
  mutable std::unordered_map<char32_t, int> advances_;
  std::map<int, GlyphTable> tables_by_dpi_;
};

/// Needs no window and no running driver. Fails for what is not a TrueType file.
Result<FontPtr> NewFont(std::string_view data, int size);

}  // namespace vexo::zunt::gl

#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gui/zunt/math/geometry.h"
#include "platform/result.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace vexo::zunt::gl {

/// The picture of one glyph.
struct GlyphMask {
  Rect bounds;                    ///< In pixels from the pen on the baseline, y downwards.
  std::vector<uint8_t> coverage;  ///< Top row first.
};

/// A TrueType font at one size in points, hinted by its own instructions. The UI thread measures
/// with it while the main thread draws, so it has a FreeType of its own, behind a lock.
class Typeface {
  struct ParseOnly {};

 public:
  static constexpr int kNominalDpi = 72;  ///< One pixel per point.

  static Result<std::unique_ptr<Typeface>> Parse(std::string_view data, int size);
  Typeface(ParseOnly, std::string_view data, int size) : data_(data), size_(size) {}
  ~Typeface();

  /// The box that holds every glyph, in dips from the pen, y upwards.
  Rect Bounds() const { return bounds_; }

  /// 0, the missing-glyph symbol, for a character that the font lacks.
  unsigned GlyphIndex(char32_t rune);

  // A damaged glyph counts as glyph 0, or as nothing when that is damaged too.
  int AdvanceDips(unsigned glyph);
  GlyphMask Rasterise(unsigned glyph, int dpi);

 private:
  bool Load(unsigned glyph, int dpi, int32_t flags);

  const std::string data_;
  const int size_;
  Rect bounds_;
  std::mutex mutex_;
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  int dpi_ = 0;
};

}  // namespace vexo::zunt::gl

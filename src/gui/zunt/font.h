#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/zunt/enums.h"
#include "gui/zunt/math/geometry.h"

namespace vexo::zunt {

/// The faces that come with the program.
enum class BuiltinFont {
  DefaultFont,
  DefaultBold,
  Monospace,
  Freemono,
  DejaVuBold,
  DejaVuCondensedBold,
};

/// A text and the rectangle in which it is aligned, as one block.
struct TextBlock {
  std::u32string Runes;
  Rect AlignRect;
  HorizontalAlignment H = AlignLeft;
  VerticalAlignment V = AlignTop;
};

/// One face at one size. It is measured on the UI thread.
class Font {
 public:
  virtual ~Font() = default;

  virtual int GetFontSize() const = 0;
  /// The box that holds every glyph; its height is the height of a line.
  virtual Size GlyphMaxSize() const = 0;
  /// How far the top of that box is above the baseline.
  virtual int Ascent() const = 0;
  /// How far the character moves the pen, in whole dips.
  virtual int Advance(char32_t rune) const = 0;

  /// Measures the characters from `first` up to, not including, `last` ahead of their use.
  void LoadGlyphs(char32_t first, char32_t last) const;
  /// The size of the text: at least one line high. A trailing line feed adds nothing.
  Size Measure(const TextBlock& block) const;
  /// Where each character stands on its baseline.
  std::vector<Point> Layout(const TextBlock& block) const;
};

using FontPtr = std::shared_ptr<Font>;

Size GetTextSize(const Font& font, std::string_view text);
Rect GetTextExtent(const Font& font, std::string_view text);
/// One rectangle per code point, each reaching to the next.
std::vector<Rect> GetGlyphRects(const Font& font, std::string_view text);

}  // namespace vexo::zunt

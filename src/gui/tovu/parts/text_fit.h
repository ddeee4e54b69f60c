#pragma once

#include <string>
#include <string_view>

#include "gui/zunt/font.h"
#include "libs/funcs/lists.h"

// Making a text fit a width. Nothing here splits a character.
namespace vexo::tovu {

/// How many of the leading characters fit into `width`.
size_t FittingLength(const zunt::Font& font, std::u32string_view runes, int width);

/// The lines of `text`, each broken at the last blank before which it fits; that blank is dropped.
/// A word that is too wide by itself is broken where it must be.
Stringlist WrapText(const zunt::Font& font, std::string_view text, int width);

/// A line that is too wide, shortened and marked where it was cut: "abc~~" when it is aligned
/// left, "~~xyz" when right and "~mno~" when centred. It gives up after 100 cuts.
std::string CutText(const zunt::Font& font, std::string_view text, int width, char32_t mark,
                    zunt::HorizontalAlignment align = zunt::AlignLeft);

}  // namespace vexo::tovu

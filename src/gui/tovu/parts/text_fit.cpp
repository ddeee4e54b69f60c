#include "gui/tovu/parts/text_fit.h"

#include <algorithm>

#include "libs/funcs/text.h"

namespace vexo::tovu {
namespace {

constexpr int kMostCuts = 100;

void WrapLine(const zunt::Font& font, std::u32string_view line, int width, Stringlist& lines) {
  while (true) {
    const size_t fitting = std::max<size_t>(FittingLength(font, line, width), 1);
    if (fitting >= line.size()) break;
    const size_t blank = line.rfind(U' ', fitting);
    const bool at_blank = blank != line.npos;
    lines.push_back(ToUtf8(line.substr(0, at_blank ? blank : fitting)));
    line.remove_prefix(at_blank ? blank + 1 : fitting);
  }
  lines.push_back(ToUtf8(line));
}

}  // namespace

size_t FittingLength(const zunt::Font& font, std::u32string_view runes, int width) {
  for (size_t length = 0; length < runes.size(); ++length) {
    width -= font.Advance(runes[length]);
    if (width < 0) return length;
  }
  return runes.size();
}

Stringlist WrapText(const zunt::Font& font, std::string_view text, int width) {
  Stringlist lines;
  for (const std::string& line : Split(text, "\n")) WrapLine(font, ToUtf32(line), width, lines);
  return lines;
}

std::string CutText(const zunt::Font& font, std::string_view text, int width, char32_t mark,
                    zunt::HorizontalAlignment align) {
  std::u32string runes = ToUtf32(text);
  const size_t shortest = align == zunt::AlignCenter ? 4 : 3;
  // Each cut also takes the marks of the one before.
  for (int cut = 0; cut < kMostCuts && runes.size() >= shortest; ++cut) {
    if (FittingLength(font, runes, width) == runes.size()) break;
    switch (align) {
      case zunt::AlignLeft:
        runes.replace(runes.size() - 3, 3, 2, mark);
        break;
      case zunt::AlignRight:
        runes.replace(0, 3, 2, mark);
        break;
      case zunt::AlignCenter:
        runes = mark + runes.substr(2, runes.size() - 4) + mark;
        break;
    }
  }
  return ToUtf8(runes);
}

}  // namespace vexo::tovu

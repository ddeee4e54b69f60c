#pragma once

namespace vexo::zunt::gl {

/// Unicode's White_Space property.
bool IsWhiteSpace(char32_t rune);

/// False for what is no text: format characters, surrogates, private use and non-characters.
bool IsTypable(char32_t rune);

}  // namespace vexo::zunt::gl

#pragma once

#include <string>
#include <string_view>

#include "libs/funcs/lists.h"

// Texts are UTF-8, but may be damaged: nothing here fails on invalid bytes.
namespace vexo {

/// The text without the white space at its ends.
std::string Trim(std::string_view text);

/// Cuts at every separator; n separators give n + 1 parts, empty ones included.
Stringlist Split(std::string_view text, std::string_view separator);

/// Cuts at LF and drops a CR before it. The line end of the last line starts no further line.
Stringlist SplitLines(std::string_view text);

std::string Join(const Stringlist& parts, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// The text with each line break, of any kind, turned into one `separator`.
std::string ReplaceLineBreaks(std::string_view text, std::string_view separator);

/// The text followed by LF and CR, in that order: the line end of the text displays.
std::string NewLine(std::string_view text);

/// An invalid byte or character becomes U+FFFD.
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u32string_view text);

std::string ToLower(std::string_view text);

/// The order in which names are shown: without regard to case, ties by exact comparison.
bool LessIgnoringCase(std::string_view a, std::string_view b);

/// "m:ss" of tenths of a second; a half second rounds down.
std::string TsecToStr(int64_t tenths);

/// As `TsecToStr`, but "?" for a length that is not known (0 seconds).
std::string DurationString(int64_t tenths);

/// "hh:mm:ss", or "?" for 0 and below.
std::string TimeString(int64_t seconds);

}  // namespace vexo

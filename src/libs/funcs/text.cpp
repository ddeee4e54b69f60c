#include "libs/funcs/text.h"

#include <fmt/format.h>
#include <utf8.h>

#include <cassert>
#include <tuple>

#include "platform/platform.h"

namespace vexo {
namespace {

int64_t WholeSeconds(int64_t tenths) { return tenths / 10 + (tenths % 10 > 5); }

}  // namespace

std::string Trim(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == text.npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1));
}

Stringlist Split(std::string_view text, std::string_view separator) {
  assert(!separator.empty());
  Stringlist parts;
  for (size_t end; (end = text.find(separator)) != text.npos;) {
    parts.emplace_back(text.substr(0, end));
    text.remove_prefix(end + separator.size());
  }
  parts.emplace_back(text);
  return parts;
}

Stringlist SplitLines(std::string_view text) {
  Stringlist lines = Split(text, "\n");
  if (lines.back().empty()) lines.pop_back();
  for (std::string& line : lines) {
    if (line.ends_with('\r')) line.pop_back();
  }
  return lines;
}

std::string Join(const Stringlist& parts, std::string_view separator) {
  return fmt::to_string(fmt::join(parts, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  return Join(Split(text, from), to);
}

std::string ReplaceLineBreaks(std::string_view text, std::string_view separator) {
  std::string result;
  for (size_t end; (end = text.find_first_of("\r\n")) != text.npos;) {
    result.append(text.substr(0, end)).append(separator);
    text.remove_prefix(end);
    text.remove_prefix(text.starts_with("\r\n") || text.starts_with("\n\r") ? 2 : 1);
  }
  return result.append(text);
}

std::string NewLine(std::string_view text) { return std::string(text) + "\n\r"; }

std::u32string ToUtf32(std::string_view text) {
  std::u32string characters;
  for (auto next = text.begin(); next != text.end();) {
    const auto invalid = utf8::find_invalid(next, text.end());
    utf8::unchecked::utf8to32(next, invalid, std::back_inserter(characters));
    if (invalid == text.end()) break;
    characters += U'\uFFFD';
    next = invalid + 1;
  }
  return characters;
}

std::string ToUtf8(std::u32string_view text) {
  std::string bytes;
  for (char32_t c : text) {
    const bool valid = c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF);
    utf8::unchecked::append(valid ? c : U'\uFFFD', std::back_inserter(bytes));
  }
  return bytes;
}

std::string ToLower(std::string_view text) {
  std::u32string characters = ToUtf32(text);
  for (char32_t& c : characters) c = platform::ToLowerCase(c);
  return ToUtf8(characters);
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::tuple(ToLower(a), a) < std::tuple(ToLower(b), b);
}

std::string TsecToStr(int64_t tenths) {
  const int64_t seconds = WholeSeconds(tenths);
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

std::string DurationString(int64_t tenths) {
  return WholeSeconds(tenths) == 0 ? "?" : TsecToStr(tenths);
}

std::string TimeString(int64_t seconds) {
  if (seconds <= 0) return "?";
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

}  // namespace vexo

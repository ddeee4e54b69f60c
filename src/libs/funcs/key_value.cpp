#include "libs/funcs/key_value.h"

#include <algorithm>

#include "libs/funcs/text.h"

namespace vexo {
namespace {

constexpr std::string_view kSeparator = "=:=";
constexpr std::string_view kLineEnd = "\r\n";

std::vector<KeyValue> ParseLines(std::string_view text, bool trim_lines) {
  std::vector<KeyValue> entries;
  for (std::string line : SplitLines(text)) {
    if (trim_lines) line = Trim(line);
    Stringlist parts = Split(line, kSeparator);
    if (parts.size() < 2) continue;
    entries.push_back(
        {Trim(parts[0]), std::move(parts[1]), line.substr(parts[0].size() + kSeparator.size())});
  }
  return entries;
}

}  // namespace

std::vector<KeyValue> ParseKeyValues(std::string_view text) { return ParseLines(text, false); }

std::vector<KeyValue> ParseTrimmedLines(std::string_view text) { return ParseLines(text, true); }

bool HasLineWithoutValue(std::string_view text) {
  return std::ranges::any_of(SplitLines(text), [](const std::string& line) {
    return !Trim(line).empty() && line.find(kSeparator) == line.npos;
  });
}

std::string_view KeyValueWriter::OpenEndedText() const {
  return std::string_view(text_).substr(0, text_.rfind(kLineEnd));
}

void KeyValueWriter::AddLine(std::string_view key, std::string_view value) {
  text_.append(key).append(kSeparator).append(ReplaceLineBreaks(value, " ")).append(kLineEnd);
}

}  // namespace vexo

#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

// The text format of settings, presets, schedules, containers and jobs: "key=:=value" per line.
namespace vexo {

struct KeyValue {
  std::string key;    ///< Trimmed.
  std::string value;  ///< As it stands, up to any further separator.
  std::string rest;   ///< All of the line after the first separator, for free text.
};

/// The entries of a text in their order. A line without a separator is skipped.
std::vector<KeyValue> ParseKeyValues(std::string_view text);

/// As `ParseKeyValues`, for the files whose lines are trimmed whole before they are split: a value
/// keeps the blanks after its separator, but not those at the end of its line.
std::vector<KeyValue> ParseTrimmedLines(std::string_view text);

/// Whether a line that is not blank lacks the separator, as a line of a file that was cut or
/// overwritten does.
bool HasLineWithoutValue(std::string_view text);

/// Builds a text with CR LF line ends. A line break in a value is written as a blank.
class KeyValueWriter {
 public:
  /// Takes texts, integers and booleans; a real number goes through `FloatToStr` first.
  template <typename Value>
  void Add(std::string_view key, const Value& value) {
    AddLine(key, fmt::format("{}", value));
  }

  /// With a line end after the last line.
  const std::string& Text() const { return text_; }

  /// Without it.
  std::string_view OpenEndedText() const;

 private:
  void AddLine(std::string_view key, std::string_view value);

  std::string text_;
};

}  // namespace vexo

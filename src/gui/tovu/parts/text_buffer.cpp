#include "gui/tovu/parts/text_buffer.h"

#include <algorithm>

#include "libs/funcs/text.h"

namespace vexo::tovu {
namespace {

constexpr std::u32string_view kWordDelimiters = U"., *+-=<>?!:;[]{}()/\\#";

size_t IndexIn(std::u32string_view text, int at) {
  return std::max(0, std::min(at, static_cast<int>(text.size()) - 1));
}

}  // namespace

void TextBuffer::SetText(std::string_view text) {
  lines_.clear();
  for (const std::string& line : Split(ReplaceAll(text, "\r\n", "\n"), "\n")) {
    lines_.push_back({ToUtf32(line)});
  }
  MoveTo(caret_);
}

std::string TextBuffer::GetText() const {
  std::string text;
  for (const Line& line : lines_) {
    text += ToUtf8(line.Text);
    if (!line.Wrapped && &line != &lines_.back()) text += '\n';
  }
  return text;
}

int TextBuffer::ByteCount() const {
  int bytes = 0;
  for (const Line& line : lines_) bytes += Utf8Length(line.Text);
  return bytes;
}

int TextBuffer::CharacterCount() const {
  int characters = 0;
  for (const Line& line : lines_) characters += static_cast<int>(line.Text.size());
  return characters;
}

CaretPoint TextBuffer::Nearest(CaretPoint point) const {
  const int row = std::clamp(point.Row, 0, LineCount() - 1);
  return {row, std::clamp(point.Col, 0, Length(row))};
}

void TextBuffer::MoveTo(CaretPoint point, bool select) { Select(select ? anchor_ : point, point); }

void TextBuffer::Select(CaretPoint anchor, CaretPoint caret) {
  anchor_ = Nearest(anchor);
  caret_ = Nearest(caret);
}

CaretPoint TextBuffer::BeforeCaret() const {
  const auto [row, col] = caret_;
  return col == 0 && row > 0 ? CaretPoint{row - 1, Length(row - 1)} : Nearest({row, col - 1});
}

CaretPoint TextBuffer::AfterCaret() const {
  const auto [row, col] = caret_;
  const bool at_line_end = col == Length(row) && row + 1 < LineCount();
  return at_line_end ? CaretPoint{row + 1, 0} : Nearest({row, col + 1});
}

std::vector<Line> TextBuffer::Selection() const {
  if (!HasSelection()) return {};
  const CaretPoint start = SelectionStart(), end = SelectionEnd();
  std::vector<Line> lines(lines_.begin() + start.Row, lines_.begin() + end.Row + 1);
  lines.back() = {lines.back().Text.substr(0, end.Col)};
  lines.front().Text.erase(0, start.Col);
  return lines;
}

void TextBuffer::RemoveTo(CaretPoint point) {
  anchor_ = Nearest(point);
  const CaretPoint start = SelectionStart(), end = SelectionEnd();
  lines_[start.Row] = {Text(start.Row).substr(0, start.Col) + Text(end.Row).substr(end.Col),
                       IsWrapped(end.Row)};
  lines_.erase(lines_.begin() + start.Row + 1, lines_.begin() + end.Row + 1);
  // A wrapped line without text stands for nothing.
  if (IsWrapped(start.Row) && Text(start.Row).empty()) lines_.erase(lines_.begin() + start.Row);
  MoveTo(start);
}

void TextBuffer::Insert(std::vector<Line> lines) {
  if (lines.empty()) return;
  const auto [row, col] = caret_;
  lines.front().Text.insert(0, Text(row), 0, col);
  const CaretPoint behind{row + static_cast<int>(lines.size()) - 1,
                          static_cast<int>(lines.back().Text.size())};
  lines.back().Text.append(Text(row), col);
  lines.back().Wrapped = IsWrapped(row);
  lines_.insert(lines_.erase(lines_.begin() + row), lines.begin(), lines.end());
  MoveTo(behind);
}

void TextBuffer::WrapAt(int col) {
  const CaretPoint caret = caret_;
  MoveTo({caret.Row, col});
  Insert({Line{.Wrapped = true}, Line{}});
  MoveTo(caret.Col < col ? caret : CaretPoint{caret.Row + 1, caret.Col - col});
}

int Utf8Length(std::u32string_view runes) { return static_cast<int>(ToUtf8(runes).size()); }

int ScanDown(std::u32string_view text, int at) {
  const size_t delimiter = text.find_last_of(kWordDelimiters, IndexIn(text, at));
  return delimiter == text.npos ? 0 : static_cast<int>(delimiter) + 1;
}

int ScanUp(std::u32string_view text, int at) {
  const size_t delimiter = text.find_first_of(kWordDelimiters, IndexIn(text, at));
  return static_cast<int>(std::min(delimiter, text.size()));
}

}  // namespace vexo::tovu

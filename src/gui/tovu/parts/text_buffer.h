#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace vexo::tovu {

/// A place between two characters of a text. Columns count code points.
struct CaretPoint {
  int Row = 0;
  int Col = 0;

  auto operator<=>(const CaretPoint&) const = default;
};

/// One line of a text that is being edited.
struct Line {
  std::u32string Text;
  bool Wrapped = false;  ///< The text runs on in the next line, without a line feed.
};

/// The text of an entry field, with its caret and the anchor of its selection. There is always at
/// least one line, and both points always lie in the text.
class TextBuffer {
 public:
  /// Drops the selection; the caret stays as near to its place as it can.
  void SetText(std::string_view text);
  std::string GetText() const;
  /// The length in bytes of UTF-8, without the line feeds.
  int ByteCount() const;
  /// The length in characters, without the line feeds.
  int CharacterCount() const;

  int LineCount() const { return static_cast<int>(lines_.size()); }
  const std::u32string& Text(int row) const { return lines_[row].Text; }
  int Length(int row) const { return static_cast<int>(Text(row).size()); }

  CaretPoint Caret() const { return caret_; }
  /// Moves the caret to the nearest place in the text; with `select`, the anchor stays behind.
  void MoveTo(CaretPoint point, bool select = false);
  void Select(CaretPoint anchor, CaretPoint caret);
  /// The places one character from the caret, across line ends; at an end of the text, the caret.
  CaretPoint BeforeCaret() const;
  CaretPoint AfterCaret() const;

  bool HasSelection() const { return anchor_ != caret_; }
  CaretPoint SelectionStart() const { return std::min(anchor_, caret_); }
  CaretPoint SelectionEnd() const { return std::max(anchor_, caret_); }
  std::vector<Line> Selection() const;

  /// Removes what lies between the caret and `point`; the caret ends where that began.
  void RemoveTo(CaretPoint point);
  void RemoveSelection() { RemoveTo(anchor_); }
  /// Inserts at the caret, which ends behind the insertion. The first of the lines continues the
  /// caret's line, and the rest of that line continues the last.
  void Insert(std::vector<Line> lines);
  void Insert(char32_t rune) { Insert({Line{{rune}}}); }
  /// Moves the caret's line, from `col` on, to a new line. The text and the caret's place in it
  /// stay the same.
  void WrapAt(int col);
  bool IsWrapped(int row) const { return lines_[row].Wrapped; }

 private:
  CaretPoint Nearest(CaretPoint point) const;

  std::vector<Line> lines_{1};
  CaretPoint caret_;
  CaretPoint anchor_;
};

/// The number of bytes that the characters take in UTF-8.
int Utf8Length(std::u32string_view runes);

/// Where the word around position `at` begins and ends. On a delimiter the end lies before the
/// beginning.
int ScanDown(std::u32string_view text, int at);
int ScanUp(std::u32string_view text, int at);

}  // namespace vexo::tovu

#pragma once

#include <string>
#include <vector>

#include "gui/tovu/widget.h"

namespace vexo::tovu {

/// A column of a report. With a negative width it shares what the fixed columns leave.
struct ColItem {
  std::string Heading;
  int Width = -1;
  HorizontalAlignment Align = AlignLeft;
};

/// The cells of a line that starts at x = 0, one for each column.
std::vector<Rect> ColumnCells(const std::vector<ColItem>& columns, Size line);

/// The part of a cell that its text may take.
Rect CellTextBox(Rect cell, HorizontalAlignment align);

/// The strip of headings on top of a report.
struct ReportBar {
  static constexpr int kHeight = 30;

  void Paint(Canvas& canvas, const std::vector<ColItem>& columns, const Style& style, int width,
             bool enabled) const;

  Color border_color;
};

}  // namespace vexo::tovu

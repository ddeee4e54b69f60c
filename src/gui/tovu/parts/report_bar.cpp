#include "gui/tovu/parts/report_bar.h"

#include <algorithm>

namespace vexo::tovu {

std::vector<Rect> ColumnCells(const std::vector<ColItem>& columns, Size line) {
  int sharing = 0;
  int free = line.W;
  for (const ColItem& column : columns) {
    sharing += column.Width < 0;
    free -= std::max(column.Width, 0);
  }
  free = std::max(free, 0);
  const int share = free / std::max(sharing, 1);

  std::vector<Rect> cells;
  int x = 0;
  for (const ColItem& column : columns) {
    const int shared = &column == &columns.back() ? free - share * (sharing - 1) : share;
    cells.push_back(CombineToRect({x, 0}, {column.Width < 0 ? shared : column.Width, line.H}));
    x = cells.back().Max.X;
  }
  return cells;
}

Rect CellTextBox(Rect cell, HorizontalAlignment align) {
  return cell.Contract({.L = align == AlignLeft ? 3 : 0, .R = align == AlignRight ? 3 : 0});
}

void ReportBar::Paint(Canvas& canvas, const std::vector<ColItem>& columns, const Style& style,
                      int width, bool enabled) const {
  const Pen pen{1, enabled ? border_color : style.disabled_border_color};
  canvas.DrawRoundedRect(NewRect(0, 0, width, kHeight), style.rounding, style.rounding, 0, 0,
                         style.border ? pen : TransparentPen, {enabled ? Gray30 : Gray60});
  const std::vector<Rect> cells = ColumnCells(columns, {width, kHeight});
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i + 1 < cells.size()) canvas.DrawLine({cells[i].Max.X, 0}, cells[i].Max, pen);
    canvas.DrawText(style.font, columns[i].Heading, CellTextBox(cells[i], columns[i].Align),
                    enabled ? Gray85 : style.disabled_foreground, columns[i].Align);
  }
}

}  // namespace vexo::tovu

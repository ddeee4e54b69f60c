#include <algorithm>

#include "gui/tovu/parts/text_fit.h"
#include "gui/tovu/report_ctrl.h"
#include "libs/funcs/text.h"

namespace vexo::tovu {
namespace {

constexpr Pen kRulePen{1, Gray60};
constexpr int kBarHeight = 2;
constexpr size_t kShortestCut = 6;

// A text that would have to become too short to be read stays whole.
std::string Shortened(const Font& font, const std::string& text, int width) {
  const std::u32string runes = ToUtf32(text);
  const size_t fitting = FittingLength(font, runes, width - 4);
  if (fitting == runes.size() || runes.size() < kShortestCut + 2) return text;
  const size_t length = std::min(fitting, runes.size() - 2);
  return length < kShortestCut ? text : ToUtf8(runes.substr(0, length));
}

}  // namespace

void ReportCtrl::Paint(Canvas& canvas) {
  const bool has_header = header_height_ > 0;
  if (has_header) header_.Paint(canvas, columns_, style_, Width(), IsEnabled());

  const Rect body = BodyRect();
  const float bottom = style_.rounding;
  const float top = has_header ? 0 : bottom;
  canvas.DrawRoundedRect(body, top, top, bottom, bottom, TransparentPen, {style_.background});
  PaintRows(canvas);
  const Pen border{1, style_.border_color};
  scroller_.PaintThumb(canvas, border);
  if (!style_.border) return;
  canvas.DrawRoundedRect(body, top, top, bottom, bottom, border, TransparentBrush);
  // Without its top edge the body joins the headings.
  if (has_header) canvas.DrawLine(body.Min, {body.Max.X, body.Min.Y}, {1, style_.background});
}

void ReportCtrl::PaintRows(Canvas& canvas) const {
  const Rect list = ListRect();
  const ScopedClip clip(canvas, BodyRect());
  const std::vector<Rect> cells = ColumnCells(columns_, {Width(), line_height_});
  for (int i = scroller_.FirstLine(); i < scroller_.EndLine(); ++i) {
    const Rect rect =
        CombineToRect(list.Min + Point{0, scroller_.LineTop(i)}, {list.W(), line_height_});
    PaintRow(canvas, rows_[i], rect, cells);
    if (horizontal_rules_ && i > 0) canvas.DrawLine(rect.Min, {rect.Max.X, rect.Min.Y}, kRulePen);
    PaintBar(canvas, rows_[i], rect);
  }
}

void ReportCtrl::PaintRow(Canvas& canvas, const Row& row, Rect rect,
                          const std::vector<Rect>& cells) const {
  Color fill = IsEnabled() ? row.background : style_.background;
  Color ink = row.foreground;
  if (row.selected && !no_selection_bar_) {
    fill = IsEnabled() && active_ ? Gray40 : Gray60;
    ink = Gray85;
  }
  canvas.DrawRect(rect, {fill});
  for (size_t i = 0; i < cells.size(); ++i) {
    const Rect cell = cells[i].Offset({0, rect.Min.Y});
    if (vertical_rules_ && i + 1 < cells.size()) {
      canvas.DrawLine({cell.Max.X, cell.Min.Y}, cell.Max, kRulePen);
    }
    const Rect box = CellTextBox(cell, columns_[i].Align);
    canvas.DrawText(style_.font, Shortened(*style_.font, row.cells[i], box.W()), box,
                    IsEnabled() ? ink : Gray50, columns_[i].Align);
  }
}

void ReportCtrl::PaintBar(Canvas& canvas, const Row& row, Rect rect) const {
  if (row.bar_max <= 1 || row.bar_value <= 0) return;
  const double share = std::min(static_cast<double>(row.bar_value) / row.bar_max, 1.0);
  const int rest = rect.W() - static_cast<int>(share * rect.W());
  canvas.DrawRect(rect.Contract({.L = bar_inverted_ ? rest : 0,
                                 .T = rect.H() - kBarHeight,
                                 .R = bar_inverted_ ? 0 : rest}),
                  {row.bar_color});
}

}  // namespace vexo::tovu

#pragma once

#include <vector>

#include "gui/tovu/widget.h"

namespace vexo::tovu {

/// Draws numbers as one trace across its width, in the foreground colour: 1 is the top edge and
/// -1 the bottom edge.
class PlotCtrl : public Widget {
 public:
  PlotCtrl(Window& window, Point position, Size size);

  std::string_view CtrlType() const override { return "SCOPECTRL"; }

  /// A value of exactly 0 adds no point, and neither does one that is not finite. An empty list
  /// draws the zero line.
  void DrawValues(std::vector<double> values) { Set(values_, std::move(values)); }
  /// Lines between that many columns and rows.
  void SetGrid(int columns, int rows) { Set(grid_, {columns, rows}); }

 private:
  void Paint(Canvas& canvas) override;
  void PaintGrid(Canvas& canvas) const;
  Polygon Trace() const;

  std::vector<double> values_;
  Size grid_;
};

}  // namespace vexo::tovu

#pragma once

#include "gui/tovu/widget.h"

namespace vexo::tovu {

/// A filled bar that divides.
class StaticLine : public Widget {
 public:
  using Widget::Widget;

  std::string_view CtrlType() const override { return "STATICLINE"; }
  Size DesiredSize(Size, Size) const override { return Box().Size(); }

  /// The colour of the line.
  void SetBackgroundBrush(Color color) { SetBorderColor(color); }

 private:
  void Paint(Canvas& canvas) override;
};

}  // namespace vexo::tovu

#pragma once

#include <string>

#include "gui/tovu/parts/labelled_frame.h"

namespace vexo::tovu {

/// Holds controls, whose positions count from its top-left corner. Fill, border and label are
/// optional. Disabling it dims only its own border and label.
class Panel : public LabelledFrame<Composite> {
 public:
  Panel(Window& window, Point position, Size size, std::string label = "");

  std::string_view CtrlType() const override { return "PANEL"; }
  Size DesiredSize(Size, Size) const override { return Box().Size(); }

 private:
  void Paint(Canvas& canvas) override;
};

}  // namespace vexo::tovu

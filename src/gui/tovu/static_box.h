#pragma once

#include <string>

#include "gui/tovu/parts/labelled_frame.h"

namespace vexo::tovu {

/// A frame with a label, drawn around a group of controls. It does not hold them: make it first,
/// so that they lie on top and get the mouse.
class StaticBox : public LabelledFrame<Widget> {
 public:
  StaticBox(Window& window, Point position, Size size, std::string label = "")
      : LabelledFrame(window, position, size, std::move(label)) {}

  std::string_view CtrlType() const override { return "STATICBOX"; }
  Size DesiredSize(Size, Size) const override { return Box().Size(); }

 private:
  void Paint(Canvas& canvas) override;
};

}  // namespace vexo::tovu

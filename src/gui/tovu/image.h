#pragma once

#include "gui/tovu/widget.h"

namespace vexo::tovu {

/// Shows a picture, stretched to the widget's size.
class Image : public Widget {
 public:
  Image(Window& window, Point position, Size size);

  std::string_view CtrlType() const override { return "IMAGE"; }

  /// The widget takes the size of the picture.
  void SetImage(RgbaImage image);

 private:
  void Paint(Canvas& canvas) override;

  TexturePtr texture_;
};

}  // namespace vexo::tovu

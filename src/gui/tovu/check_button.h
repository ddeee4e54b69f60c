#pragma once

#include <string>

#include "gui/tovu/parts/toggle.h"

namespace vexo::tovu {

/// A button that stays on or off, and shows which by a tick, by its fill or by both.
class CheckButton : public Toggle {
 public:
  CheckButton(Window& window, Point position, Size size, std::string text);

  std::string_view CtrlType() const override { return "CHECKBUTTON"; }

  /// Never smaller than its text needs.
  void SetDesiredSize(int width, int height) final;

  /// Hides the tick for good and centres the text.
  void DisableCheckBox();
  /// The fills while on and while off. The text contrasts with the one that was set last.
  void SetCheckedColor(Color color);
  void SetBackgroundColor(Color color) override;

 private:
  void FitToText() override { SetDesiredSize(0, 0); }
  void Paint(Canvas& canvas) override;

  Color checked_color_ = style_.background;
  bool show_tick_ = true;
};

}  // namespace vexo::tovu

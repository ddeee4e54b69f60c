#pragma once

#include <vector>

#include "gui/tovu/parts/stepper.h"

namespace vexo::meters {

using namespace zunt;

/// A stepper over values that run evenly around zero. Its bar grows from the middle toward "L"
/// or "U", and its text is the value without its sign.
class BalanceButton final : public tovu::Stepper {
 public:
  BalanceButton(Window& window, Point position, Size size)
      : Stepper(window, position, size, Kind::kList) {}

  std::string_view CtrlType() const override { return "BALANCESELECTOR"; }

  void SetChoices(std::vector<double> choices) { Set(choices_, std::move(choices)); }

  /// A value that is not a choice leaves the selection as it is.
  void SetSelection(double value) { SelectNear(choices_, value); }
  double Selection() const { return Selected(choices_); }

  Event<>& OnBalanceButton = changed_;

 private:
  int Count() const override { return static_cast<int>(choices_.size()); }
  std::string ValueText() const override;
  Rect RectOf(Area area) const override;
  void PaintBar(Canvas& canvas, Rect value) const override;
  void PaintSign(Canvas& canvas, Area button, Color ink) const override;

  std::vector<double> choices_;
};

}  // namespace vexo::meters

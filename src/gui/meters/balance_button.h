#pragma once

#include <vector>

#include "gui/tovu/parts/stepper.h"

namespace vexo::meters {

/// A stepper over values that run evenly around zero. Its bar grows from the middle toward "L"
/// or "U", and its text is the value without its sign.
class BalanceButton final : public tovu::Stepper {
 public:
  BalanceButton(zunt::Window& window, zunt::Point position, zunt::Size size)
      : Stepper(window, position, size, Kind::kList) {}

  std::string_view CtrlType() const override { return "BALANCESELECTOR"; }

  void SetChoices(std::vector<double> choices) { Set(choices_, std::move(choices)); }

  /// A value that is not a choice leaves the selection as it is.
  void SetSelection(double value) { SelectNear(choices_, value); }
  double Selection() const { return Selected(choices_); }

  zunt::Event<>& OnBalanceButton = changed_;

 private:
  int Count() const override { return static_cast<int>(choices_.size()); }
  std::string ValueText() const override;
  zunt::Rect RectOf(Area area) const override;
  void PaintBar(zunt::Canvas& canvas, zunt::Rect value) const override;
  void PaintSign(zunt::Canvas& canvas, Area button, zunt::Color ink) const override;

  std::vector<double> choices_;
};

}  // namespace vexo::meters

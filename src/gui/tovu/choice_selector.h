#pragma once

#include <cstdint>
#include <vector>

#include "gui/tovu/parts/stepper.h"
#include "libs/funcs/lists.h"

namespace vexo::tovu {

/// A stepper over a given list of integers, floating-point numbers or texts.
class ChoiceSelector : public Stepper {
 public:
  ChoiceSelector(Window& window, Point position, Size size, SelectionType type)
      : Stepper(window, position, size, Kind::kList), type_(type) {}

  std::string_view CtrlType() const override { return "CHOICESELECTOR"; }

  /// Only the list of the stepper's own type is shown. The selected index stays.
  void SetIntChoices(Intlist choices) { Set(integers_, std::move(choices)); }
  void SetFloatChoices(std::vector<double> choices) { Set(floats_, std::move(choices)); }
  void SetStringChoices(Stringlist choices) { Set(texts_, std::move(choices)); }

  /// A value that is not an entry leaves the selection as it is.
  void SetIntSelection(int64_t value) { Select(Find(integers_, value)); }
  void SetFloatSelection(double value) { SelectNear(floats_, value); }
  void SetStringSelection(std::string_view text) { Select(Find(texts_, text)); }

  /// The selected index.
  int GetSelection() const { return Index(); }
  /// The selected value; 0 without a list of that type.
  int64_t SelectionInt() const { return Selected(integers_); }
  double SelectionFloat() const { return Selected(floats_); }

  Event<>& OnChoiceSelector = changed_;

 private:
  int Count() const override;
  std::string ValueText() const override;

  SelectionType type_;
  Intlist integers_;
  std::vector<double> floats_;
  Stringlist texts_;
};

}  // namespace vexo::tovu

#pragma once

#include <cstdint>
#include <vector>

#include "gui/tovu/parts/stepper.h"
#include "libs/funcs/lists.h"

namespace vexo::tovu {

/// A stepper over a range of integers or of floating-point numbers.
class ChoiceButton : public Stepper {
 public:
  ChoiceButton(Window& window, Point position, Size size)
      : Stepper(window, position, size, Kind::kRange) {}

  std::string_view CtrlType() const override { return "CHOICEBUTTON"; }

  /// From `first` up or down to `last`, which is always an entry: (0, 10, 3) gives 0, 3, 6, 10.
  void SetStepRange(int64_t first, int64_t last, int64_t step);
  /// The same, shown with the decimals of `first` and `step`. It switches to floats for good.
  void SetStepRangeFloat(double first, double last, double step);

  /// A value that is not an entry leaves the selection as it is.
  void SetSelection(int64_t value) { Select(Find(integers_, value)); }
  void SetSelectionFloat(double value) { SelectNear(floats_, value); }
  void SetFloatSelection(double value) { SetSelectionFloat(value); }

  /// The selected value; 0 without a range of that type.
  int64_t Selection() const { return Selected(integers_); }
  double SelectionFloat() const { return Selected(floats_); }
  int64_t GetSelection() const { return Selection(); }
  double GetSelectionFloat() const { return SelectionFloat(); }

  Event<>& OnChoiceButton = changed_;

 private:
  int Count() const override;
  std::string ValueText() const override;

  std::vector<int64_t> integers_;
  std::vector<double> floats_;  // In use once it has entries.
  int decimals_ = 0;
};

}  // namespace vexo::tovu

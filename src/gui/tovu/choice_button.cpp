#include "gui/tovu/choice_button.h"

#include <algorithm>

#include "libs/funcs/numbers.h"

namespace vexo::tovu {
namespace {

template <typename T>
std::vector<T> Range(T first, T last, T step) {
  const bool down = last < first;
  const T span = down ? first - last : last - first;
  const T steps = step > 0 ? span / step : 0;  // Whole ones only, in a range of integers.
  const int64_t count = Truncate(static_cast<double>(steps));
  std::vector<T> entries;
  for (T entry = first; std::ssize(entries) < count; entry += down ? -step : step) {
    entries.push_back(entry);
  }
  entries.push_back(last);
  return entries;
}

int Decimals(double value) {
  const std::string text = ShortestDecimal(value);
  const size_t point = text.find('.');
  return point == text.npos ? 0 : static_cast<int>(text.size() - point - 1);
}

}  // namespace

void ChoiceButton::SetStepRange(int64_t first, int64_t last, int64_t step) {
  Set(integers_, Range(first, last, step));
}

void ChoiceButton::SetStepRangeFloat(double first, double last, double step) {
  Set(decimals_, std::max(Decimals(first), Decimals(step)));
  Set(floats_, Range(first, last, step));
}

int ChoiceButton::Count() const {
  return static_cast<int>(floats_.empty() ? integers_.size() : floats_.size());
}

std::string ChoiceButton::ValueText() const {
  if (floats_.empty()) return IntToStr(Selection());
  std::string text = FloatToStr(SelectionFloat(), decimals_);
  if (decimals_ > 0) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
  }
  return text == "-0" ? "0" : text;  // The summed steps may pass zero a hair below it.
}

}  // namespace vexo::tovu

#include "vexo/config/processing_choices.h"

#include "libs/funcs/numbers.h"

namespace vexo::app::choices {
namespace {

/// Counts in tenths, so that each value is the double nearest to the text that shows it.
std::vector<double> Steps(double first, double last, double step) {
  std::vector<double> values;
  for (auto tenths = FloatToInt(10 * first); tenths <= FloatToInt(10 * last);
       tenths += FloatToInt(10 * step)) {
    values.push_back(static_cast<double>(tenths) / 10);
  }
  return values;
}

}  // namespace

const std::vector<double> balancelevels = Steps(0, 3, 0.5);
const std::vector<double> rotationspeeds = Steps(0.5, 5, 0.5);
const std::vector<double> rotationlevels = Steps(0.5, 3, 0.1);
const std::vector<double> bypasslevels = Steps(-15, 10, 0.5);

}  // namespace vexo::app::choices

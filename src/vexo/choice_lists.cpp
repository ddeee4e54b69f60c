#include "vexo/choice_lists.h"

#include "libs/funcs/numbers.h"

namespace vexo::app::choices {
namespace {

using Values = std::vector<double>;

/// Counts in tenths, so that each value is the double nearest to the text that shows it.
Values Steps(double first, double last, double step) {
  Values values;
  for (auto tenths = FloatToInt(10 * first); tenths <= FloatToInt(10 * last);
       tenths += FloatToInt(10 * step)) {
    values.push_back(static_cast<double>(tenths) / 10);
  }
  return values;
}

Values Joined(std::initializer_list<Values> lists) {
  Values values;
  for (const Values& list : lists) values.insert(values.end(), list.begin(), list.end());
  return values;
}

}  // namespace

const Values levreleases = Joined({Steps(0, 5, 0.5), Steps(6, 25, 1)});
const Values limreleases =
    Joined({{0, 0.1, 0.125, 0.15, 0.175, 0.2, 0.225, 0.25, 0.275, 0.3, 0.325},
            {0.35, 0.4, 0.45},
            Steps(0.5, 1, 0.1),
            {1.2, 1.5, 1.7},
            Steps(2, 5, 0.5),
            Steps(6, 20, 1)});
const Values limattacks = Joined({{0, 0.025, 0.05},
                                  Steps(0.1, 1, 0.1),
                                  {1.2},
                                  Steps(1.5, 6, 0.5),
                                  Steps(7, 10, 1),
                                  Steps(12, 30, 2)});
const Values qlevels = Steps(0.5, 20, 0.5);
const Values ratios = Steps(1.5, 20, 0.5);

const std::vector<int64_t> frequencies = [] {
  const Values hertz = Steps(50, 10000, 50);
  return std::vector<int64_t>(hertz.begin(), hertz.end());
}();

const Values volumelevels = Steps(-30, 2, 0.1);
const Values introlevels = Steps(0, 10, 0.1);
const Values mpxoutlevels = Steps(-30, 3, 0.1);
const Values testtonelevels = Steps(-40, 3, 0.1);
const Values vollevels = Steps(-10, 10, 0.5);
const Values compositelevels = Steps(-6, 6, 0.1);
const Values sctrllevels = Steps(-10, 0, 0.1);
const Values cliplevels = Steps(-4, 4, 0.1);
const Values treblelevels = Steps(0, 20, 0.1);
const Values vcliplevels = Steps(-10, 10, 0.2);
const Values eqlevels = Steps(-10, 10, 0.5);
const Values endlimlevels = Steps(-5, 10, 0.1);
const Values mixlevels = Steps(-5, 5, 0.1);
const Values silendlevlevels = Steps(-30, -3, 0.1);
const Values basscliplevels = Steps(-6, 2, 0.5);
const Values lockvalues = Steps(0, 15, 0.5);

}  // namespace vexo::app::choices

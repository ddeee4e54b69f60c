#include "vexocore/dsp/ratio_table.h"

#include <cmath>

namespace vexo::core {

RatioTable::RatioTable(double ratio) : gains_(kSteps + 1) {
  const double exponent = ratio > 0 ? 1 / ratio : 1;
  for (int i = 1; i <= kSteps; ++i) gains_[i] = std::pow(static_cast<double>(i) / kSteps, exponent);
}

}  // namespace vexo::core

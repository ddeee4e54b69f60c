#pragma once

#include <cmath>

namespace vexo {

/// The linear gain of a level that is known only at run time.
inline double GainOfDb(double db) noexcept { return std::pow(10.0, db / 20); }

}  // namespace vexo

#pragma once

#include <vector>

// The values of the processing pages' selectors that only those pages offer, in the units that
// they show.
namespace vexo::app::choices {

extern const std::vector<double> balancelevels;   ///< The symmetry maximum, dB.
extern const std::vector<double> rotationspeeds;  ///< Of the phase rotation, seconds.
extern const std::vector<double> rotationlevels;  ///< Of the phase rotation, dB.
extern const std::vector<double> bypasslevels;    ///< dB.

}  // namespace vexo::app::choices

#pragma once

#include <cstdint>
#include <vector>

// The values that the configuration window's selectors offer, in the units that they show.
namespace vexo::app::choices {

extern const std::vector<double> levreleases;  ///< Seconds; 0 is automatic.
extern const std::vector<double> limreleases;  ///< Seconds; 0 is automatic.
extern const std::vector<double> limattacks;   ///< Milliseconds.
extern const std::vector<double> qlevels;
extern const std::vector<double> ratios;
extern const std::vector<int64_t> frequencies;  ///< Of the test tone, Hz.

/// Decibels.
extern const std::vector<double> volumelevels, introlevels, mpxoutlevels, testtonelevels, vollevels,
    compositelevels, sctrllevels, cliplevels, treblelevels, vcliplevels, eqlevels, endlimlevels,
    mixlevels, silendlevlevels, basscliplevels, lockvalues;

}  // namespace vexo::app::choices

#pragma once

#include <vector>

#include "vexocore/settings/settings.h"

namespace vexo::app::config {

/// How many points the response plot has.
inline constexpr int kResponsePoints = 285;

/// The frequency of a point of the response: 22.05 Hz to 22050 Hz, evenly on a log scale, at
/// every sample rate.
double ResponseFrequency(int point);

/// The summed response of the equalizer sections and shelves that are on, as the engine would
/// build them at `Srate`, at each point, in tenths of the decibels: +10 dB is 1. A point whose
/// level is no number is NaN, which a plot leaves out; one at a total cut shows -200 dB.
std::vector<double> EqualizerResponse(const core::SettingsClass& settings);

}  // namespace vexo::app::config

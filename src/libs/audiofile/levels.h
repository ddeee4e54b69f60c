#pragma once

#include <cstdint>
#include <vector>

#include "libs/audiofile/block_decoder.h"

// What the formats' measurements share. Levels are on the 16-bit scale.
namespace vexo::audiofile {

/// A file shorter than this is too short to be sampled in windows.
inline constexpr int64_t kMinSampledSeconds = 7;

/// The seconds at which a long file's level is sampled: from a seventh of it, in steps of a fifth.
std::vector<int64_t> SampledSeconds(int64_t seconds);

double Peak(Samples samples);

/// The largest mean magnitude of the whole windows of `window` values.
double LoudestWindow(Samples samples, size_t window);

/// Minus infinity for the level 0.
double LevelToDb(double level, double full_scale = kFullScale);

/// The inverse, not rounded.
double DbToLevel(double db, double full_scale = kFullScale);

}  // namespace vexo::audiofile

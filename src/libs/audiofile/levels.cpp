#include "libs/audiofile/levels.h"

#include <algorithm>
#include <cmath>

#include "libs/funcs/decibels.h"

namespace vexo::audiofile {

std::vector<int64_t> SampledSeconds(int64_t seconds) {
  if (seconds < kMinSampledSeconds) return {0};
  std::vector<int64_t> starts;
  for (int64_t start = seconds / 7; start < seconds; start += seconds / 5) starts.push_back(start);
  return starts;
}

double Peak(Samples samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

double LoudestWindow(Samples samples, size_t window) {
  double largest_sum = 0;
  for (; samples.size() >= window; samples = samples.subspan(window)) {
    double sum = 0;
    for (const float sample : samples.first(window)) sum += std::abs(sample);
    largest_sum = std::max(largest_sum, sum);
  }
  return largest_sum / static_cast<double>(window);
}

double LevelToDb(double level, double full_scale) { return 20 * std::log10(level / full_scale); }

double DbToLevel(double db, double full_scale) { return full_scale * GainOfDb(db); }

}  // namespace vexo::audiofile

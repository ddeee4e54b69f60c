#pragma once

#include <vector>

namespace vexo::test {

/// Interleaved stereo that loads a processor as music does: a bass line, chords and noise bursts on
/// a beat of half a second, a little different in each channel. Peaks near 0.8.
std::vector<float> Programme(double srate, double seconds);

}  // namespace vexo::test

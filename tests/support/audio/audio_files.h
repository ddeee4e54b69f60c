#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace vexo::test {

/// Audio as a file holds it.
struct Sound {
  int rate = 44100;
  int channels = 2;
  int bits = 16;
  std::vector<int32_t> samples;  ///< Interleaved.
};

/// A sine that is the same in every channel; the amplitude 0 makes silence.
struct ToneOptions {
  double hz = 1000;
  double seconds = 1;
  double amplitude = 0.5;
  int rate = 44100;
  int channels = 2;
  int bits = 16;
};

Sound Tone(const ToneOptions& options = {});

/// One after the other; both must be of one format.
Sound operator+(Sound first, const Sound& second);

/// The bytes of a file in the format that the extension of `name` tells: ".wav", ".flac", ".mp3"
/// or ".tta".
std::string EncodeAudio(std::string_view name, const Sound& sound);

/// Writes such a file, with any folders that lead to it, and returns its path.
std::string WriteAudio(const TempDir& dir, std::string_view relative, const Sound& sound);

/// All the interleaved stereo that a file decodes to. A failure fails the test.
std::vector<double> ReadAudio(const std::string& path);

double PeakOf(std::span<const double> values);

/// The frequency of the tone on the left side of interleaved stereo; 0 when there is none.
double FrequencyOf(std::span<const double> stereo, int rate);

/// How far any value strays from the sine of `hz` through its two neighbours. Tiny for a clean
/// tone; a click or a dropout shows at about its own size.
double LargestGlitch(std::span<const double> stereo, double hz, int rate);

}  // namespace vexo::test

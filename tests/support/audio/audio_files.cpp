#include "support/audio/audio_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "libs/audiofile/file_decoder.h"
#include "libs/funcs/bytes.h"
#include "libs/tta/frame.h"
#include "support/child_process.h"

namespace vexo::test {
namespace {

double RadiansPerFrame(double hz, int rate) { return 2 * std::numbers::pi * hz / rate; }

std::string EncodeWav(const Sound& sound) {
  const int depth = sound.bits / 8;
  const size_t data_bytes = sound.samples.size() * depth;
  std::string bytes = "RIFF";
  AppendLittleEndian(bytes, 36 + data_bytes, 4);
  bytes += "WAVEfmt ";
  AppendLittleEndian(bytes, 16, 4);
  AppendLittleEndian(bytes, 1, 2);
  AppendLittleEndian(bytes, sound.channels, 2);
  AppendLittleEndian(bytes, sound.rate, 4);
  AppendLittleEndian(bytes, sound.rate * sound.channels * depth, 4);
  AppendLittleEndian(bytes, sound.channels * depth, 2);
  AppendLittleEndian(bytes, sound.bits, 2);
  bytes += "data";
  AppendLittleEndian(bytes, data_bytes, 4);
  for (const int32_t sample : sound.samples) AppendLittleEndian(bytes, sample, depth);
  return bytes;
}

std::string EncodeTta(const Sound& sound) {
  const tta::Info info = {sound.channels, sound.bits, sound.rate,
                          std::ssize(sound.samples) / sound.channels};
  std::string frames;
  std::vector<uint32_t> sizes;
  for (std::span rest(sound.samples); !rest.empty();) {
    const size_t values = std::min<size_t>(rest.size(), info.FrameLength() * info.channels);
    const std::string frame = tta::EncodeFrame(info, rest.first(values));
    frames += frame;
    sizes.push_back(frame.size());
    rest = rest.subspan(values);
  }
  return tta::EncodeHeader(info, sizes) + frames;
}

// The command turns the file "in.wav" into the file "out".
std::string EncodeWith(const std::vector<std::string>& command, const Sound& sound) {
  const TempDir dir;
  dir.Write("in.wav", EncodeWav(sound));
  const Finished encoder = RunProgram(command, {.folder = dir.Path()});
  EXPECT_EQ(encoder.status, 0) << command[0] << ": " << encoder.output;
  return dir.Read("out");
}

}  // namespace

Sound Tone(const ToneOptions& options) {
  Sound sound = {options.rate, options.channels, options.bits};
  const double peak = options.amplitude * ((1 << (options.bits - 1)) - 1);
  const double step = RadiansPerFrame(options.hz, options.rate);
  for (int64_t i = 0, frames = std::llround(options.seconds * options.rate); i < frames; ++i) {
    const auto sample = static_cast<int32_t>(std::lround(peak * std::sin(step * i)));
    for (int channel = 0; channel < options.channels; ++channel) sound.samples.push_back(sample);
  }
  return sound;
}

Sound operator+(Sound first, const Sound& second) {
  first.samples.insert(first.samples.end(), second.samples.begin(), second.samples.end());
  return first;
}

std::string EncodeAudio(std::string_view name, const Sound& sound) {
  if (name.ends_with(".tta")) return EncodeTta(sound);
  if (name.ends_with(".flac")) {
    return EncodeWith({"flac", "--lax", "--no-padding", "-o", "out", "in.wav"}, sound);
  }
  if (name.ends_with(".mp3")) {
    const std::string kilohertz = fmt::to_string(sound.rate / 1000.0);
    return EncodeWith({"lame", "-f", "--resample", kilohertz, "in.wav", "out"}, sound);
  }
  return EncodeWav(sound);
}

std::string WriteAudio(const TempDir& dir, std::string_view relative, const Sound& sound) {
  return dir.Write(relative, EncodeAudio(relative, sound));
}

std::vector<double> ReadAudio(const std::string& path) {
  std::vector<double> values;
  std::vector<double> block(4096);
  const auto decoder = audiofile::Open(path);
  Result<size_t> count = decoder ? (*decoder)->ReadFloat(block) : Fail(decoder);
  for (; count && *count > 0; count = (*decoder)->ReadFloat(block)) {
    values.insert(values.end(), block.begin(), block.begin() + *count);
  }
  if (!count) ADD_FAILURE() << path << ": " << count.error();
  return values;
}

double PeakOf(std::span<const double> values) {
  double peak = 0;
  for (const double value : values) peak = std::max(peak, std::abs(value));
  return peak;
}

double FrequencyOf(std::span<const double> stereo, int rate) {
  std::vector<double> rises;
  for (size_t i = 2; i < stereo.size(); i += 2) {
    const double before = stereo[i - 2];
    if (before < 0 && stereo[i] >= 0) rises.push_back(i / 2.0 + before / (before - stereo[i]));
  }
  return rises.size() < 2 ? 0 : rate * (rises.size() - 1.0) / (rises.back() - rises.front());
}

double LargestGlitch(std::span<const double> stereo, double hz, int rate) {
  const double turn = 2 * std::cos(RadiansPerFrame(hz, rate));
  double largest = 0;
  for (size_t i = 4; i < stereo.size(); ++i) {
    largest = std::max(largest, std::abs(stereo[i] - turn * stereo[i - 2] + stereo[i - 4]));
  }
  return largest;
}

}  // namespace vexo::test

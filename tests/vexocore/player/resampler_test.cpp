#include "vexocore/player/resampler.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <numbers>

#include "support/audio/audio_files.h"

namespace vexo::core {
namespace {

// A sine on the left and its cosine on the right.
std::vector<double> Quadrature(double hz, double rate, size_t frames) {
  std::vector<double> values;
  for (size_t i = 0; i < frames; ++i) {
    const double angle = 2 * std::numbers::pi * hz * i / rate;
    values.insert(values.end(), {std::sin(angle), std::cos(angle)});
  }
  return values;
}

std::vector<double> Convert(Resampler& resampler, std::span<const double> input, size_t room) {
  std::vector<double> output;
  std::vector<double> block(2 * room);
  for (;;) {
    const auto [written, used] = resampler.Process(input, true, block);
    if (written == 0) return output;
    output.insert(output.end(), block.begin(), block.begin() + 2 * written);
    input = input.subspan(2 * used);
  }
}

TEST(Resampler, AToneKeepsItsPitchLevelTimingAndSide) {
  const std::pair<double, double> rates[] = {{44100, 48000},  {44100, 192000}, {48000, 44100},
                                             {192000, 44100}, {768000, 44100}, {8000, 192000}};
  for (const int quality : {0, 9, 99}) {
    Resampler resampler(quality, 1);
    for (const auto& [from, to] : rates) {
      SCOPED_TRACE(fmt::format("{} to {} Hz at quality {}", from, to, quality));
      resampler.SetFactor(to / from);
      const auto fifth_second = static_cast<size_t>(from / 5);
      std::vector<double> error = Convert(resampler, Quadrature(1000, from, fifth_second), 333);
      const size_t frames = error.size() / 2;
      ASSERT_NEAR(frames, to / 5, 1);
      const std::vector<double> ideal = Quadrature(1000, to, frames);
      std::ranges::transform(error, ideal, error.begin(), std::minus());
      EXPECT_LT(test::PeakOf(std::span(error).subspan(error.size() / 10, error.size() * 8 / 10)),
                0.002);
    }
  }
}

TEST(Resampler, WhatTheNewRateCannotCarryIsRemoved) {
  Resampler resampler(9, 0.5);
  const std::vector<double> output = Convert(resampler, Quadrature(26000, 96000, 9600), 4800);
  EXPECT_LT(test::PeakOf(std::span(output).subspan(1000, 7000)), 0.001);
}

TEST(Resampler, TheFiltersReachIsHeldBackUntilTheEnd) {
  Resampler resampler(9, 48000.0 / 44100);
  const std::vector<double> input(2 * 1000, 0.5);
  std::vector<double> output(2 * 2000);
  EXPECT_THAT(resampler.Process(input, false, output), testing::FieldsAre(976, 1000));
  EXPECT_THAT(resampler.Process(input, false, output), testing::FieldsAre(1088, 1000));
  EXPECT_THAT(resampler.Process({}, true, output), testing::FieldsAre(113, 0));
}

}  // namespace
}  // namespace vexo::core

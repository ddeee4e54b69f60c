#include <fmt/format.h>
#include <gmock/gmock.h>

#include "support/realtime/realtime.h"
#include "support/signal/signal.h"
#include "vexocore/dsp/am_clip.h"
#include "vexocore/dsp/am_comp_clamp.h"
#include "vexocore/dsp/chan_process.h"
#include "vexocore/dsp/equalizer.h"
#include "vexocore/dsp/half_wave_scan.h"
#include "vexocore/dsp/look_ahead.h"
#include "vexocore/dsp/mod_fm.h"
#include "vexocore/dsp/presence.h"
#include "vexocore/dsp/rotator.h"
#include "vexocore/dsp/stereo_plus.h"
#include "vexocore/dsp/sub_gen.h"

namespace vexo::core {
namespace {

using test::Db;
using test::Peak;
using test::Signal;
using test::Tail;
using Block = std::span<Stereo>;
using Process = std::function<void(Block)>;

/// Both channels of a recording.
struct Channels {
  Signal left, right;
};

/// Runs blocks of the engine's length at one rate.
class Blocks : public testing::Test {
 protected:
  explicit Blocks(double rate = 48000)
      : rate_(rate), frames_(std::max(static_cast<int>(rate / 750), 64)) {}

  size_t Length(double seconds) const { return static_cast<size_t>(seconds * 750) * frames_; }
  Signal Sine(double frequency, double amplitude, double seconds) const {
    return test::Sine(frequency, amplitude, rate_, Length(seconds));
  }
  double LevelDb(const Signal& signal, double frequency) const {
    return test::ToneDb(Tail(signal, Length(0.2)), frequency, rate_);
  }

  /// A tone that swells to `amplitude` for 20 ms in every 70, in step with no pass.
  Signal Bursts(double frequency, double amplitude) const {
    Signal signal = Sine(frequency, amplitude, 1);
    for (size_t i = 0; i < signal.size(); ++i) {
      if (std::fmod(i / rate_, 0.07) < 0.05) signal[i] *= 0.02;
    }
    return signal;
  }

  Channels Run(const Process& process, Channels signal) const {
    std::vector<Stereo> block(frames_);
    for (size_t start = 0; start < signal.left.size(); start += frames_) {
      for (int i = 0; i < frames_; ++i)
        block[i] = {signal.left[start + i], signal.right[start + i]};
      process(block);
      for (int i = 0; i < frames_; ++i) {
        signal.left[start + i] = block[i].Left();
        signal.right[start + i] = block[i].Right();
      }
    }
    return signal;
  }
  Signal Run(const Process& process, const Signal& mono) const {
    return Run(process, Channels{mono, mono}).left;
  }

  /// In blocks: when a quiet step first shows at the output.
  double Delay(const Process& process) const {
    const Signal out = Run(process, Signal(Length(0.1), 0.01));
    const auto first = std::ranges::find_if(out, [](double x) { return x != 0; });
    return static_cast<double>(first - out.begin()) / frames_;
  }

  // Each block as a process that works in place.
  template <typename InPlace>
  static Process Of(InPlace& unit) {
    return [&unit](Block block) { unit.Process(block); };
  }
  static Process Of(ChanProcess& band) {
    return [&band](Block block) { std::ranges::copy(band.Process(block), block.begin()); };
  }
  static Process Of(StereoPlus& widener) {
    return [&widener](Block block) {
      for (Stereo& frame : block) frame = widener.Process(frame);
      widener.Calculate();
    };
  }
  static Process Of(Presence& presence) {
    return [&presence](Block block) {
      for (Stereo& frame : block) frame = presence.Process(frame);
      presence.Release();
    };
  }
  static Process Of(Rotator& rotator, bool wanted) {
    return [&rotator, wanted](Block block) {
      for (Stereo& frame : block) frame = rotator.Process(wanted, frame);
    };
  }
  Process Of(SubGen& generator) const {
    return [&generator, gen500 = Sine(500, 1, 1), gen450 = Sine(450, 1, 1),
            at = size_t{0}](Block block) mutable {
      generator.Process(std::span(gen500).subspan(at), std::span(gen450).subspan(at), block);
      at = (at + block.size()) % gen500.size();
    };
  }
  Process Of(MonoClamp& clamp) const {
    return OfChannels([&clamp](Signal& left, Signal&) { clamp.Process(left); });
  }
  Process Of(ModFm& clipper) const {
    return OfChannels([&clipper](Signal& mpx, Signal& pilot) { clipper.Process(mpx, pilot); });
  }
  Process OfChannels(std::function<void(Signal&, Signal&)> process) const {
    return [process = std::move(process), left = Signal(frames_),
            right = Signal(frames_)](Block block) mutable {
      std::ranges::transform(block, left.begin(), &Stereo::Left);
      std::ranges::transform(block, right.begin(), &Stereo::Right);
      process(left, right);
      for (size_t i = 0; i < block.size(); ++i) block[i] = {left[i], right[i]};
    };
  }

  const double rate_;
  const int frames_;
};

class BlocksAtRate : public Blocks, public testing::WithParamInterface<double> {
 protected:
  BlocksAtRate() : Blocks(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(All, BlocksAtRate, testing::Values(44100, 48000, 96000, 192000));

TEST_P(BlocksAtRate, ClampsPassQuietAudioAfterTheirDelay) {
  LineClamp line(frames_, 20, 0.5);
  WideClamp wide(frames_, 20, rate_, 1);
  MonoClamp mono(frames_, 4, rate_, -11);
  AmCompClamp am_comp(frames_, 20, rate_, 0.8);
  AmClip am(frames_, rate_, 1);
  const std::tuple<Process, int, double> cases[] = {{Of(line), 40, 0},
                                                    {Of(wide), 40, 0},
                                                    {Of(mono), 8, 0},
                                                    {Of(am_comp), 40, 1},
                                                    {Of(am), 8, -2}};
  for (const auto& [process, delay, gain_db] : cases) {
    EXPECT_EQ(Delay(process), delay);
    for (const double frequency : {80, 500, 3000}) {
      EXPECT_NEAR(LevelDb(Run(process, Sine(frequency, 0.1, 0.4)), frequency), gain_db - 20, 0.2)
          << frequency;
    }
  }
  EXPECT_THAT((std::array{line.GetClamping(), wide.GetClamping(), mono.GetClamping(),
                          am_comp.GetClamping()}),
              testing::Each(1));
}

TEST_P(BlocksAtRate, QuietAudioLeavesTheLineAndAmClampsExactlyAsItCame) {
  LineClamp line(frames_, 20, 0.5);
  AmCompClamp am_comp(frames_, 20, rate_, 0.5);
  const Signal quiet = Sine(440, 0.4, 0.3);
  const Signal out = Run(Of(line), quiet), am_out = Run(Of(am_comp), quiet);
  const size_t delay = 40 * frames_;
  EXPECT_TRUE(std::equal(out.begin() + delay, out.end(), quiet.begin()));
  for (size_t i = delay; i < out.size(); ++i) {
    ASSERT_NEAR(am_out[i], quiet[i - delay] * DbToGain(1), 1e-12);
  }
}

TEST_F(Blocks, ALineClampScalesOnlyTheFirstSampleOfALevelAfterSilence) {
  LineClamp clamp(frames_, 20, 0.5);
  Signal level(Length(0.3), 0.0);
  std::fill(level.begin() + 1000, level.end(), 2.0);
  const Signal out = Run(Of(clamp), level);
  const size_t start = 40 * frames_ + 1000;
  EXPECT_TRUE(std::all_of(out.begin(), out.begin() + start, [](double x) { return x == 0; }));
  EXPECT_EQ(out[start], 0.5);
  EXPECT_TRUE(std::all_of(out.begin() + start + 1, out.end(), [](double x) { return x == 2; }));
}

TEST_P(BlocksAtRate, ClampsHoldTheirThresholdOnBursts) {
  LineClamp line(frames_, 20, 0.5);
  const Channels out = Run(Of(line), {Bursts(1000, 2), Sine(1000, 0.1, 1)});
  EXPECT_NEAR(Peak(out.left), 0.5, 1e-9);
  EXPECT_NEAR(Peak(out.right), 0.1, 1e-3);
  EXPECT_NEAR(line.GetClamping(), 0.25, 0.001);
  EXPECT_EQ(line.GetClamping(), 1);

  line.SetRatio(2);
  EXPECT_NEAR(Peak(Run(Of(line), Bursts(1000, 2))), 1, 0.005);

  WideClamp wide(frames_, 20, rate_, 0.5);
  wide.SetGain(4);  // Takes back the decibel that the output adds.
  EXPECT_NEAR(Peak(Tail(Run(Of(wide), Sine(40, 2, 1)), Length(0.5))), 0.5 * DbToGain(-3), 0.025);
  WideClamp wide_treble(frames_, 20, rate_, 0.5);
  EXPECT_NEAR(Peak(Run(Of(wide_treble), Bursts(3000, 2))), 0.5 * DbToGain(1), 0.04);

  MonoClamp mono(frames_, 4, rate_, -11);
  mono.SetLevel(-3);
  EXPECT_NEAR(Peak(Tail(Run(Of(mono), Sine(9000, 0.8, 1)), Length(0.5))), DbToGain(-14), 0.01);
  EXPECT_NEAR(mono.GetClamping(), 0.5, 0.03);

  AmCompClamp am_comp(frames_, 20, rate_, 0.8);
  am_comp.SetLevel(0.5);
  EXPECT_NEAR(Peak(Run(Of(am_comp), Bursts(1000, 2))), 0.4 * DbToGain(1), 1e-9);
}

TEST_P(BlocksAtRate, EveryBlockStaysFiniteAndNeitherAllocatesNorLocks) {
  ChanProcess band({.high_pass = Filter18(FilterType::HPF, rate_, 100, 0.7)}, frames_, rate_, 0.3);
  WideClamp wide(frames_, 20, rate_, 1);
  MonoClamp mono(frames_, 4, rate_, -11);
  AmCompClamp am_comp(frames_, 20, rate_, 0.8);
  AmClip am(frames_, rate_, 1);
  StereoPlus widener(rate_);
  Presence presence(rate_, 0);
  SubGen sub(rate_);
  Rotator rotator(rate_);
  ModFm composite(frames_, rate_, 0);
  RatioTable curve(5);
  const Process processes[] = {
      Of(band),    Of(wide),     Of(mono), Of(am_comp),       Of(am),
      Of(widener), Of(presence), Of(sub),  Of(rotator, true), Of(composite)};

  Signal signal(Length(0.55), 0.0);
  std::ranges::copy(test::Noise(1, Length(0.25)), std::back_inserter(signal));
  signal.resize(signal.size() + Length(0.25), 1.0);
  for (const Process& process : processes) {
    int violations = 0;
    const auto watched = [&](Block block) {
      violations += test::CountRealtimeViolations([&] { process(block); });
    };
    EXPECT_LT(Peak(Run(watched, signal)), 10);
    EXPECT_EQ(violations, 0);
  }
  EXPECT_EQ(test::CountRealtimeViolations([&] {
              am.SetAmMode(3);
              presence.SetFreq(5000);
              std::swap(band.Ratiotable, curve);
            }),
            0);
}

// Noise, a loud tone, exact zeros and digital silence, in stretches shorter and longer than a pass.
Stereo Awkward(size_t i, const Signal& noise) {
  const size_t stretch = i / 700 % 4;
  if (stretch == 1) return {0.9 * std::sin(0.02 * i), 0.7 * std::sin(0.05 * i)};
  if (stretch == 2) return i % 5 == 0 ? Stereo(0, noise[i]) : Stereo(0.25, -0.25);
  if (stretch == 3) return {};
  return {noise[i], -0.5 * noise[i]};
}

template <typename Sample>
void ExpectStrideMatchesPlainScan(const ScanRules& rules) {
  constexpr int kPassFrames = 256, kBlockFrames = 64;
  HalfWaveScan<Sample> stride(kPassFrames, rules);
  HalfWaveScan<Sample, false> plain(kPassFrames, rules);
  LookAhead<Sample> stride_line(kPassFrames), plain_line(kPassFrames);
  std::vector<double> stride_factors, plain_factors;
  const Signal noise = test::Noise(1.2, 40000);
  std::vector<Sample> stride_block(kBlockFrames), plain_block(kBlockFrames);
  for (size_t start = 0; start + kBlockFrames <= noise.size(); start += kBlockFrames) {
    for (int i = 0; i < kBlockFrames; ++i) {
      const Stereo x = Awkward(start + i, noise);
      if constexpr (std::is_same_v<Sample, Stereo>) {
        stride_block[i] = plain_block[i] = x;
      } else {
        stride_block[i] = plain_block[i] = x.Left();
      }
    }
    const bool stride_due = stride_line.Exchange(stride_block);
    ASSERT_EQ(plain_line.Exchange(plain_block), stride_due);
    if (stride_due) {
      stride.Run(stride_line.Window(), 0.5, [&](double f) { stride_factors.push_back(f); });
      plain.Run(plain_line.Window(), 0.5, [&](double f) { plain_factors.push_back(f); });
    }
    ASSERT_TRUE(std::ranges::equal(stride_block, plain_block)) << "block at " << start;
  }
  EXPECT_EQ(stride_factors, plain_factors);
  EXPECT_FALSE(stride_factors.empty());
}

TEST(HalfWaveScan, TheStrideGivesExactlyThePlainScan) {
  ExpectStrideMatchesPlainScan<Stereo>({});
  ExpectStrideMatchesPlainScan<Stereo>({.restart = false, .overlap = {4, 30}, .min_span = {3, 1}});
  ExpectStrideMatchesPlainScan<double>({.interleaved = true});
  ExpectStrideMatchesPlainScan<double>({.restart = false, .interleaved = true});
  // The AM blocks' interleaved stereo, with their own spans and overlaps.
  ExpectStrideMatchesPlainScan<Stereo>(
      {.interleaved = true, .overlap = {6, 5}, .first_overlap = {6, 5}, .min_span = {8, 2}});
  ExpectStrideMatchesPlainScan<Stereo>(
      {.restart = false, .interleaved = true, .overlap = {4, 4}, .first_overlap = {6, 5}});
}

TEST_F(Blocks, AClampThatIsOffLeavesTheSignalAlone) {
  const Signal loud = Sine(3000, 4, 0.2);
  WideClamp wide(frames_, 20, rate_, 1);
  MonoClamp mono(frames_, 4, rate_, -11);
  AmCompClamp am_comp(frames_, 20, rate_, 0.8);
  ModFm composite(frames_, rate_, 0);
  wide.InitAll(false, 6);
  mono.SetActive(false);
  am_comp.SetActive(false);
  composite.SetActive(false);
  for (const Process& process : {Of(wide), Of(mono), Of(am_comp), Of(composite)}) {
    EXPECT_EQ(Run(process, loud), loud);
  }

  LineClamp line(frames_, 20, 0.5);
  line.Off();
  const Signal delayed = Run(Of(line), loud);
  EXPECT_TRUE(std::equal(delayed.begin() + 40 * frames_, delayed.end(), loud.begin()));
}

TEST_F(Blocks, AClampSwitchedOnAgainGoesOnFromWhereItStopped) {
  const Signal before = Sine(3000, 4, 0.1), meanwhile = Sine(500, 1, 0.1), after = Sine(80, 3, 0.1);
  const auto pair = [&]<typename Clamp>(Clamp clamp) {
    Clamp paused = clamp;
    Run(Of(clamp), before);
    Run(Of(paused), before);
    paused.SetActive(false);
    Run(Of(paused), meanwhile);
    paused.SetActive(true);
    EXPECT_EQ(Run(Of(paused), after), Run(Of(clamp), after));
  };
  pair(WideClamp(frames_, 20, rate_, 1));
  pair(MonoClamp(frames_, 4, rate_, -11));
  pair(AmCompClamp(frames_, 20, rate_, 0.5));
}

// At 48 kHz, one cycle of 1 kHz whose peak samples are exactly ±`peak`, in a sine of 1 kHz at a
// tenth of `quiet`.
Signal OneLoudCycle(double peak, double quiet, size_t length) {
  Signal signal = test::Sine(1000, 0.1 * quiet, 48000, length);
  for (size_t i = 0; i < 48; ++i) signal[4800 + i] = peak * std::sin(2 * std::numbers::pi * i / 48);
  return signal;
}

TEST_F(Blocks, ALineClampTakesAWholeHalfWaveDownByOneFactor) {
  struct Case {
    std::vector<double> ratios;  // Set in turn.
    double threshold_over_peak, factor;
  };
  const Case cases[] = {
      {{}, 0.25, 0.25},     {{}, 0.001, 0.01},                // 40 dB at most.
      {{2}, 0.25, 0.5},     {{2}, 0.0005, std::sqrt(0.001)},  // The curve's lowest entry.
      {{3}, 1e-6, 0.1},     {{25}, 0.25, std::pow(0.25, 0.1)},
      {{2, 1}, 0.25, 0.25}, {{2, 0.5}, 0.25, 0.25},
  };
  constexpr double kThreshold = 0.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.ratios));
    LineClamp clamp(frames_, 20, kThreshold);
    for (const double ratio : c.ratios) clamp.SetRatio(ratio);
    const double peak = kThreshold / c.threshold_over_peak;
    Signal left = OneLoudCycle(peak, kThreshold, Length(0.3)), right = left;
    for (double& x : right) x = -x;
    const Channels out = Run(Of(clamp), {left, right});
    EXPECT_NEAR(clamp.GetClamping(), c.factor, 1e-12);
    EXPECT_EQ(clamp.GetClamping(), 1);
    EXPECT_NEAR(Peak(out.left), peak * c.factor, 1e-12 * peak);
    EXPECT_EQ(Peak(out.right), Peak(out.left));
  }
}

TEST_F(Blocks, TheWideClampKeepsAQuarterOfAPositiveDriveBack) {
  const Signal tone = Sine(1000, 0.1, 0.4);
  WideClamp undriven(frames_, 20, rate_, 1);
  const double undriven_db = LevelDb(Run(Of(undriven), tone), 1000);
  for (const auto& [drive_db, change_db] : {std::pair{4.0, 3.0}, {-4.0, -4.0}, {8.0, 6.0}}) {
    WideClamp clamp(frames_, 20, rate_, 1);
    clamp.SetGain(drive_db);
    EXPECT_NEAR(LevelDb(Run(Of(clamp), tone), 1000) - undriven_db, change_db, 1e-6) << drive_db;
  }
}

// A square wave of `run` frames per sign, on each channel its own, at four times the threshold for
// one pass after a quiet start, and at a tenth of it afterwards.
Channels Squares(int frames, int left_run, int right_run, double threshold) {
  const auto square = [&](int run) {
    Signal signal(60 * frames);
    for (size_t i = 0; i < signal.size(); ++i) {
      const bool loud =
          i >= static_cast<size_t>(frames / 2) && i < 20 * static_cast<size_t>(frames);
      signal[i] = (i / run % 2 == 0 ? 1 : -1) * threshold * (loud ? 4 : 0.1);
    }
    return signal;
  };
  return {square(left_run), square(right_run)};
}

TEST(AmCompClamp, LeavesHalfWavesShorterThanItsSpanAlone) {
  struct Case {
    double srate;
    int left_run, right_run;
    bool left_clamped, right_clamped;
  };
  const Case cases[] = {
      {44100, 3, 1, false, true},    {44100, 4, 2, true, true},   {48000, 3, 1, false, true},
      {48000, 4, 1, true, true},     {96000, 7, 1, false, false}, {96000, 8, 2, true, true},
      {192000, 15, 3, false, false}, {192000, 16, 4, true, true}, {32000, 1, 1, true, true},
  };
  constexpr double kThreshold = 0.5;
  for (const auto& [srate, left_run, right_run, left_clamped, right_clamped] : cases) {
    SCOPED_TRACE(fmt::format("{} Hz, runs of {} and {} frames", srate, left_run, right_run));
    const int frames = std::max(static_cast<int>(srate / 750), 64);
    AmCompClamp clamp(frames, 20, srate, kThreshold);
    Channels signal = Squares(frames, left_run, right_run, kThreshold);
    std::vector<Stereo> block(frames);
    for (size_t start = 0; start < signal.left.size(); start += frames) {
      for (int i = 0; i < frames; ++i) block[i] = {signal.left[start + i], signal.right[start + i]};
      clamp.Process(block);
      for (int i = 0; i < frames; ++i) {
        signal.left[start + i] = block[i].Left();
        signal.right[start + i] = block[i].Right();
      }
    }
    // The loud pass leaves two passes later, raised by 1 dB.
    const auto loud_pass = [&](const Signal& out) {
      return Peak(std::span(out).subspan(40 * frames, 20 * frames)) / DbToGain(1);
    };
    EXPECT_NEAR(loud_pass(signal.left), kThreshold * (left_clamped ? 1 : 4), 1e-12);
    EXPECT_NEAR(loud_pass(signal.right), kThreshold * (right_clamped ? 1 : 4), 1e-12);
  }
}

TEST_F(Blocks, AHardAmClampPullsTheSlowGainDownAndItRecovers) {
  // The slow gain after one half-wave clamped by `factor`: a fifth of the way down to 2 dB above
  // the factor, when that is below 1.
  for (const auto& [factor, average] : {std::pair{0.5, 0.92589}, {0.8, 1.0}}) {
    SCOPED_TRACE(factor);
    constexpr double kThreshold = 0.5;
    AmCompClamp clamp(frames_, 20, rate_, kThreshold);
    // One positive half-wave and a quiet negative one, then a constant on the left and the highest
    // tone on the right: the split at 2 kHz passes the one wholly below and the other wholly above.
    Channels signal{Signal(Length(0.2)), Signal(Length(0.2))};
    for (size_t i = 100; i < 125; ++i) {
      signal.left[i] = kThreshold / factor * std::sin(2 * std::numbers::pi * (i - 100) / 48);
    }
    std::fill(&signal.left[125], &signal.left[130], -0.01);
    for (size_t i = 130; i < signal.left.size(); ++i) {
      signal.left[i] = 0.1;
      signal.right[i] = i % 2 == 0 ? 0.1 : -0.1;
    }
    const Channels out = Run(Of(clamp), signal);
    EXPECT_NEAR(clamp.GetClamping(), factor, 1e-12);
    EXPECT_EQ(clamp.GetClamping(), 1);

    // What entered after the pass that found the half-wave leaves two passes later.
    const size_t after_first_pass = 70 * frames_, after_second_pass = 90 * frames_;
    const double bass = out.left[after_first_pass] / DbToGain(1) / 0.1;
    const double treble = std::abs(out.right[after_first_pass]) / DbToGain(1) / 0.1;
    EXPECT_NEAR(bass, std::sqrt(average), 1e-5);
    EXPECT_NEAR(treble, std::pow(std::floor(average * 10000) / 10000, 0.25), 1e-5);
    // Each pass of 20 blocks recovers 0.01332 dB, up to 1.
    const double recovered = out.left[after_second_pass] / DbToGain(1) / 0.1;
    EXPECT_NEAR(std::pow(recovered / bass, 2), average < 1 ? LogToLin(0.01332) : 1, 1e-12);
  }
}

TEST_F(Blocks, HardAmClampingTurnsTheBassDownTwiceAsFarAsTheTreble) {
  AmCompClamp clamp(frames_, 20, rate_, 0.5);
  Run(Of(clamp), Sine(500, 2, 0.3));
  const double bass_db = LevelDb(Run(Of(clamp), Sine(100, 0.1, 0.3)), 100) + 19;
  const double treble_db = LevelDb(Run(Of(clamp), Sine(16000, 0.1, 0.3)), 16000) + 19;
  EXPECT_NEAR(bass_db, -5, 0.3);
  EXPECT_NEAR(treble_db, bass_db / 2, 0.1);
  EXPECT_NEAR(LevelDb(Run(Of(clamp), Sine(100, 0.1, 3.7)), 100) + 19, bass_db + 1, 0.05);
}

TEST_F(Blocks, TheAmClipperKeepsToItsChannelAndTamesPeaks) {
  AmClip clip(frames_, rate_, 1);
  clip.SetActive(false);
  for (const auto& [mode, corner] :
       {std::pair{0, 4350}, {1, 4650}, {2, 9100}, {3, 10000}, {5, 10000}}) {
    clip.SetAmMode(mode);
    EXPECT_NEAR(LevelDb(Run(Of(clip), Sine(corner, 1, 0.3)), corner), -7.01, 0.01) << mode;
  }

  clip.InitAll(true, 4, 1);
  clip.SetAmMode(0);
  // The limiter takes three quarters of 12 dB too much bass, and a little for its clipped
  // harmonics.
  EXPECT_NEAR(LevelDb(Run(Of(clip), Sine(400, 1, 0.5)), 400), 3 - 2 - 0.1, 0.1);
  EXPECT_NEAR(clip.GetControl(), DbToGain(-9), 0.02);
  EXPECT_EQ(clip.GetControl(), 1);
  EXPECT_NEAR(Db(Peak(Tail(Run(Of(clip), Sine(3100, 1, 1.5)), Length(0.2)))), -2, 1);
}

TEST_F(Blocks, ABandCompressesByItsRatioAndReportsItsLevels) {
  ChanProcess band({}, frames_, rate_, 0.1);
  band.LevClamp.Off();
  band.ActivateClipper(false);
  band.ComprAttack = convertTimeToAttack(rate_, 5);
  band.ComprDelayCount = 7;
  band.MuteLim = {1, 0.5};

  const Signal quiet = Sine(750, 0.1, 0.2);
  const Channels out = Run(Of(band), {quiet, quiet});
  EXPECT_NEAR(Peak(out.left), 0.05, 1e-9);
  EXPECT_NEAR(Peak(out.right), 0.025, 1e-9);
  EXPECT_EQ(band.ComprDelayCount, 7);
  EXPECT_NEAR(band.MaxLev / frames_, 0.0636, 1e-4);
  EXPECT_NEAR(band.Blevmax, 0.05, 1e-9);
  EXPECT_NEAR(band.MaxMute.Right(), 0.1661, 1e-9);
  EXPECT_FALSE(band.RiseSwitch);

  EXPECT_NEAR(Peak(Tail(Run(Of(band), Sine(750, 0.8, 0.3)), 640)), 0.2, 1e-3);
  EXPECT_NEAR(band.ComprRS, std::sqrt(0.5), 1e-3);
  EXPECT_EQ(band.ComprDelayCount, 0);

  band.DisableCompressor(true);
  EXPECT_NEAR(Peak(Run(Of(band), Sine(750, 0.8, 0.1))), 0.4, 1e-9);
  band.Process(std::vector(frames_, Stereo(30.0)));
  EXPECT_TRUE(band.RiseSwitch);
}

TEST_F(Blocks, ABandBacksOffWhileItsClampWorks) {
  ChanProcess band({}, frames_, rate_, 0.1);
  Run(Of(band), Sine(750, 1, 1));
  EXPECT_NEAR(band.LevCorr, std::pow(0.2, 1.0 / 7), 0.01);  // c = (0.2 / c)^(1/6)
  EXPECT_LT(band.Clip, 0.95);
}

TEST(Clipper, BendsAboveItsKneeTowardItsThreshold) {
  Clipper clipper(0.8, -2.5);
  double clipping = 1;
  EXPECT_EQ(clipper.Process({0.56, -0.5}, clipping), Stereo(0.56, -0.5));
  EXPECT_NEAR(clipper.Process({0.6, 0}, clipping).Left(), 0.5996, 1e-4);
  EXPECT_EQ(clipping, 1);
  EXPECT_NEAR(clipper.Process({0.1, -4}, clipping).Right(), -0.794, 1e-3);
  EXPECT_NEAR(clipping, 0.794 / 4, 1e-3);
  EXPECT_EQ(clipper.Process({1e300, -HUGE_VAL}, clipping), Stereo(1, -1));
  EXPECT_NEAR(clipper.Process({std::nan(""), 0}, clipping).Left(), 0.5699, 1e-4);

  clipper.ControlThreshold(-6.0206);
  EXPECT_NEAR(clipper.Process({4, 0}, clipping).Left(), 0.4, 0.003);
}

TEST_F(Blocks, TheWidenerWidensNarrowStereoAndLetsGoOfMono) {
  StereoPlus widener(rate_);
  Channels narrow{test::Noise(0.3, Length(5)), test::Noise(0.05, Length(5), 2)};
  for (size_t i = 0; i < Length(5); ++i) narrow.right[i] += narrow.left[i] * 0.95;
  widener.SetBoostVol(1);
  Run(Of(widener), narrow);
  EXPECT_NEAR(widener.GetStplusLevel(), 0.6, 1e-9);

  const Channels side = Run(Of(widener), {Sine(100, 0.1, 0.25), Sine(100, -0.1, 0.25)});
  EXPECT_NEAR(LevelDb(side.left, 100), Db(0.1 * (1 + 2 * 0.6)), 0.3);

  const Signal mono = test::Noise(0.3, Length(8));
  const Channels out = Run(Of(widener), {mono, mono});
  EXPECT_EQ(out.left.back(), mono.back());
  EXPECT_EQ(widener.GetStplusLevel(), 0.3);

  EXPECT_DOUBLE_EQ(formS(1, 10, 0.5, 1), 0.025);
  EXPECT_EQ(formS(1, 0, 0.5, 1), 0);
  EXPECT_EQ(formS(1e6, 1e-3, 0.5, 1), 1);
  EXPECT_EQ(formS(1e6, 1e-3, 0, 1), 0);
}

TEST_F(Blocks, PresenceLiftsOnlyTheTrebleAndHoldsItsPeaks) {
  Presence presence(rate_, 0);
  EXPECT_NEAR(LevelDb(Run(Of(presence), Sine(6000, 0.1, 0.3)), 6000), -20, 0.01);
  presence.SetGain(6);
  presence.SetFreq(2000);
  EXPECT_NEAR(LevelDb(Run(Of(presence), Sine(100, 0.1, 0.3)), 100), -20, 0.05);
  EXPECT_NEAR(LevelDb(Run(Of(presence), Sine(12000, 0.1, 0.3)), 12000), -14.05, 0.05);
  EXPECT_EQ(presence.GetClip(), 1);

  EXPECT_LT(LevelDb(Run(Of(presence), Sine(11000, 1, 0.3)), 11000), -3);
  EXPECT_NEAR(presence.GetClip(), 0.3, 0.02);
}

TEST_F(Blocks, TheSubBassLiesFiftyHertzBelowItsSource) {
  SubGen generator(rate_), muted(rate_);
  generator.SetLevel(0.3);
  muted.SetMaxLevel(0);
  const Signal bass = Sine(95, 0.2, 4);
  const Signal out = Run(Of(generator), bass);
  EXPECT_GT(generator.GetControl(), 0.03);
  EXPECT_GT(LevelDb(out, 45), -45);
  EXPECT_LT(LevelDb(out, 145), LevelDb(out, 45) - 30);
  EXPECT_NEAR(LevelDb(out, 95), Db(0.2), 0.05);
  EXPECT_EQ(Run(Of(muted), bass), bass);
}

TEST_F(Blocks, TheReverbSpreadsOverBothChannelsAndDiesAway) {
  Reverb reverb(rate_, 0.85);
  Signal right = {reverb.Process({1, 0}).Right()};
  while (right.size() < Length(20)) right.push_back(reverb.Process({}).Right());
  EXPECT_GT(Peak(right), 1e-4);
  EXPECT_LT(Peak(Tail(right, Length(1))), Peak(right) / 10);
}

TEST_F(Blocks, TheRotatorTurnsThePhaseWithoutAClick) {
  Rotator rotator(rate_);
  const Signal tone = Sine(750, 0.5, 0.3);
  Run(Of(rotator, false), tone);
  EXPECT_EQ(Run(Of(rotator, false), tone), tone);

  for (const bool wanted : {true, false}) {
    const Signal out = Run(Of(rotator, wanted), tone);
    EXPECT_EQ(rotator.GetRotation(), wanted);
    for (size_t i = 1; i < out.size(); ++i) ASSERT_LT(std::abs(out[i] - out[i - 1]), 0.05);
    EXPECT_NEAR(LevelDb(out, 750), Db(0.5), 0.001);
    EXPECT_EQ(std::abs(out.back() - tone.back()) > 0.05, wanted);
  }
}

class Multiplex : public Blocks {
 protected:
  Multiplex() : Blocks(192000) {}

  ModFm clipper_{frames_, rate_, 0};
};

TEST_F(Multiplex, PilotAndCompositeStayInPhaseThroughTheClipper) {
  EXPECT_EQ(Delay(Of(clipper_)), 1);
  const Signal tone = Sine(19000, 0.1, 0.1);
  const Channels out = Run(Of(clipper_), {tone, tone});
  const auto mpx = test::Tone(out.left, 19000, rate_), pilot = test::Tone(out.right, 19000, rate_);
  EXPECT_NEAR(std::abs(mpx / pilot - DbToGain(1)), 0, 1e-6);
  EXPECT_NEAR(std::abs(pilot), 0.092, 0.002);
  EXPECT_EQ(clipper_.GetClamping(), 1);
}

TEST_F(Multiplex, TheClipperTakesPartOfEachOvershootAndSparesThePilot) {
  const Channels in{Sine(38000, 1, 0.1), Sine(19000, 0.1, 0.1)};
  const Channels open = Run(Of(clipper_), in);
  clipper_.SetSLevel(-6);
  const Channels clipped = Run(Of(clipper_), in);
  EXPECT_THAT(Peak(Tail(clipped.left, 4096)) / Peak(Tail(open.left, 4096)),
              testing::AllOf(testing::Gt(0.5), testing::Lt(0.85)));
  EXPECT_NEAR(clipped.right.back(), open.right.back(), 1e-9);
  EXPECT_LT(clipper_.GetClamping(), 0.6);
}

TEST_F(Multiplex, WhatTheClipperTakesOffLopsidedPeaksLeavesNoDc) {
  // Every 50 ms a short pulse that overshoots, and a long shallow dip that evens it out.
  constexpr size_t kPeriod = 9600, kPulse = 20;
  Signal lopsided(Length(1));
  for (size_t i = 0; i < lopsided.size(); ++i) {
    lopsided[i] = i % kPeriod < kPulse ? 1.5 : -1.5 * kPulse / (kPeriod - kPulse);
  }
  clipper_.SetSLevel(-6);
  const Signal out = Run(Of(clipper_), lopsided);
  EXPECT_LT(clipper_.GetClamping(), 0.6);
  EXPECT_NEAR(test::Mean(Tail(out, 4 * kPeriod)), 0, 1e-9);
}

}  // namespace
}  // namespace vexo::core

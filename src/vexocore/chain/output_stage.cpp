#include "vexocore/chain/output_stage.h"

namespace vexo::core {
namespace {

/// The peak of one block, smoothed a little as a programme meter would.
struct MeterFollower {
  void Note(Stereo x) noexcept {
    smoothed = x + (smoothed - x) * attack;
    peak = Max(peak, Abs(smoothed));
  }

  double attack;
  Stereo smoothed, peak;
};

double Volume(const Tuning& tuning) noexcept {
  if (tuning.bypass) return tuning.output.bypass_volume;
  if (tuning.encoder == Encoder::kLine) return tuning.output.line_volume;
  if (tuning.test_tone.on) return tuning.test_tone.volume;
  return tuning.encoder == Encoder::kFm ? tuning.fm.volume : tuning.am.volume;
}

// On the composite the high-pass would turn the sum's phase at low frequencies and not the
// difference's, which sits around 38 kHz, and so cost stereo separation in the bass. The multiplex
// has it on left and right ahead of the stereo encoder instead.
bool HighPassAheadOfEncoder(const Tuning& tuning) noexcept {
  return tuning.encoder == Encoder::kFm && tuning.Multiplex();
}

}  // namespace

OutputStage::OutputStage(const Framing& framing, zorb::RDS& rds, Readings& readings)
    : readings_(readings),
      vu_attack_(framing.vu_attack),
      test_tone_(framing.srate),
      line_low_pass_(TIIRPassTypes::LPF, 6, framing.srate, 20000),
      fm_(framing, rds, readings),
      am_(framing, readings),
      high_pass_(FilterType::HPF, framing.srate, 10, 1) {}

void OutputStage::Retune(const Tuning& tuning) noexcept {
  test_tone_.Retune(tuning);
  fm_.Retune(tuning.fm, tuning.output.high_pass_hz);
  am_.Retune(tuning.am);
  high_pass_.SetFreq(tuning.output.high_pass_hz);
}

void OutputStage::Process(const Tuning& tuning, ConstBlock dry, Block block,
                          std::span<float> output, Moment on_air) noexcept {
  FadeBypass(tuning.bypass, dry, block);
  Encode(tuning, block, on_air);
  Deliver(tuning, block, output);
}

void OutputStage::FadeBypass(bool bypass, ConstBlock dry, Block block) noexcept {
  constexpr double kStep = 0.01, kSnap = 0.05;
  dry_share_ += bypass ? kStep : -kStep;
  if (bypass && dry_share_ >= 1 - kSnap) dry_share_ = 1;
  if (!bypass && dry_share_ <= kSnap) dry_share_ = 0;
  if (dry_share_ == 0) return;

  const double wet_gain = 1 - dry_share_;
  const double dry_gain = dry_share_ * DbToGain(3);  // What the line encoder takes off again.
  for (size_t i = 0; i < block.size(); ++i) block[i] = block[i] * wet_gain + dry[i] * dry_gain;
}

void OutputStage::Encode(const Tuning& tuning, Block block, Moment on_air) noexcept {
  fm_.RunRds(tuning, on_air);
  if (tuning.test_tone.on && tuning.encoder != Encoder::kLine) test_tone_.Fill(block);
  switch (tuning.encoder) {
    case Encoder::kLine:
      return EncodeLine(tuning, block);
    case Encoder::kFm:
      if (HighPassAheadOfEncoder(tuning)) {
        for (Stereo& frame : block) frame = high_pass_.Process(frame);
      }
      return fm_.Process(tuning, block);
    case Encoder::kAm:
      return am_.Process(tuning, block);
  }
}

void OutputStage::EncodeLine(const Tuning& tuning, Block block) noexcept {
  if (tuning.srate > 50000) line_low_pass_.Process(block);
  Amplify(block, DbToGain(-3));
  if (tuning.mono) FoldToMono(block);  // The bypass has not been folded yet.
}

void OutputStage::Deliver(const Tuning& tuning, ConstBlock block,
                          std::span<float> output) noexcept {
  constexpr double kFullScale = 32767.0 / 32768;
  const double volume = Volume(tuning), fade = tuning.output.fade;
  const bool high_pass = !HighPassAheadOfEncoder(tuning);
  MeterFollower encoded{vu_attack_}, delivered{vu_attack_};
  Stereo peak;
  for (size_t i = 0; i < block.size(); ++i) {
    encoded.Note(block[i]);
    Stereo x = block[i] * volume;
    if (high_pass) x = high_pass_.Process(x);
    x = x * fade;
    delivered.Note(x);
    peak = Max(peak, Abs(x));
    output[2 * i] = static_cast<float>(x.Left());
    output[2 * i + 1] = static_cast<float>(x.Right());
  }
  readings_.encoded.Note(encoded.peak);
  readings_.output.Note(delivered.peak);

  if (peak.Larger() > kFullScale) overload_ = true;
  if (overload_) readings_.overload.Set(true);
  if (overload_period_.Tick()) overload_ = false;
}

}  // namespace vexo::core

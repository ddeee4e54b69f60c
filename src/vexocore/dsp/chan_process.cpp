#include "vexocore/dsp/chan_process.h"

#include <algorithm>

namespace vexo::core {
namespace {

constexpr int kClampPassBlocks = 20;
constexpr double kMuteWeight = 3.322;
constexpr double kSuddenRise = 31.62;  // 30 dB.
constexpr double kCorrectionRelease = DbToGain(0.0006666);

}  // namespace

ChanProcess::ChanProcess(const BandFilter& filter, int frames, double srate, double threshold)
    : LevClamp(frames, kClampPassBlocks, threshold),
      ComprThld(threshold),
      ComprAttack(convertTimeToAttack(srate, 200)),
      filter_(filter),
      soft_clipper_(threshold * DbToGain(1), -2.5),
      clamped_(frames),
      out_(frames) {}

std::span<Stereo> ChanProcess::Process(std::span<const Stereo> input) noexcept {
  RiseLevel = std::max(RiseLevel, RiseMax);
  FilterAndLevel(input);
  RiseSwitch = RiseMax / RiseLevel > kSuddenRise;

  LevClamp.Process(clamped_);
  CorrectForClamp();

  if (disable_compressor_) {
    std::ranges::copy(clamped_, out_.begin());
  } else {
    Compress();
  }
  return out_;
}

// The gains hold still for a block, so one peak per channel serves all the detectors.
void ChanProcess::FilterAndLevel(std::span<const Stereo> input) noexcept {
  const double level = DensitySup * LevLevel;
  const Stereo mute = MuteActive ? Min(Stereo(1.0), MuteLim) : Stereo(1.0);
  const Stereo gain = BandAtt * level * mute * DensityBase * LevCorr;

  BandFilter filter = filter_;
  Stereo peaks;
  double peak_sum = 0;
  for (size_t i = 0; i < clamped_.size(); ++i) {
    Stereo band = input[i];
    if (filter.high_pass) band = filter.high_pass->Process(band);
    band *= filter.gain;
    if (filter.low_pass) band = filter.low_pass->Process(band);
    peaks = Max(peaks, Abs(band));
    peak_sum += Max2(band);
    clamped_[i] = band * gain;
  }
  filter_ = filter;

  peaks *= BandAtt;
  MaxLev = peak_sum * BandAtt;
  RiseMax = peaks.Larger();
  Blevmax = Blimmax = Max2(peaks * level);
  MaxMute = Abs(peaks * level * kMuteWeight);
}

void ChanProcess::CorrectForClamp() noexcept {
  const double target = correction_curve_.Get(LevClamp.GetClamping());
  LevCorr = LevCorr > target ? calcAttack(target, LevCorr, LevCorrAttack)
                             : Released(LevCorr, kCorrectionRelease);
}

void ChanProcess::Compress() noexcept {
  double level = ComprLevel, clip = Clip;
  bool attacked = false;
  for (size_t i = 0; i < out_.size(); ++i) {
    const Stereo frame = clamped_[i];
    // Below the threshold the curve is 1, so most frames are spared the division.
    if (const double detected = Max2(frame * LimDrive); detected > ComprThld) {
      if (const double target = Ratiotable.Get(ComprThld / detected); target < level) {
        level = calcAttack(target, level, ComprAttack);
        attacked = true;
      }
    }
    out_[i] = ComprClip ? soft_clipper_.Process(frame * level, clip) : frame * level;
  }
  Clip = clip;
  if (attacked) {
    ComprLevel = level;
    ComprRS = std::sqrt(level);
    ComprDelayCount = 0;
  }
}

}  // namespace vexo::core

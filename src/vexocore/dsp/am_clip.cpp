#include "vexocore/dsp/am_clip.h"

#include <array>

#include "vexocore/dsp/levels.h"

namespace vexo::core {
namespace {

using enum FilterType;

constexpr int kPassBlocks = 4;
constexpr std::array<double, 4> kModeCornersHz = {4350, 4650, 9100, 10000};
constexpr int kFirstWideMode = 2;
constexpr double kDeemphasisHz = 2122.1;  // 75 µs.
constexpr double kRelease = DbToGain(0.02222);

constexpr std::array<double, 4> kQ1400 = {0.50979558, 0.601345, 0.9, 1.8729154};
constexpr std::array<double, 4> kQBelow5000 = {0.50979558, 0.601345, 1, 2.273};
constexpr std::array<double, 4> kQAbove5000 = {0.50979558, 0.601345, 0.96, 2.133};

constexpr ScanRules kScanRules = {.interleaved = true, .overlap = {4, 4}, .first_overlap = {6, 5}};

/// A gain that falls at once to what is needed and otherwise recovers by one step.
double Follow(double level, double needed) {
  return needed < level ? needed : Released(level, kRelease);
}

void FilterInPlace(Filter48& filter, std::span<Stereo> frames) {
  for (Stereo& frame : frames) frame = filter.Process(frame);
}

}  // namespace

AmClip::ClampedBand::ClampedBand(int frames, const Filter48& filter)
    : block(frames),
      line(frames * kPassBlocks),
      scan(frames * kPassBlocks, kScanRules),
      high_pass(filter) {}

AmClip::AmClip(int frames, double srate, double threshold)
    : threshold_(threshold),
      low_(frames * kPassBlocks),
      mid_(frames, Filter48(HPF, srate, 1400, kQ1400)),
      high_(frames, Filter48(HPF, srate, 5000, kQAbove5000)),
      below_1400_(LPF, srate, 1400, kQ1400),
      below_5000_(LPF, srate, 5000, kQBelow5000),
      channel_filter_(TIIRPassTypes::LPF, 10, srate, kModeCornersHz[0]),
      deemphasis_in_(LPF, srate, kDeemphasisHz),
      deemphasis_out_(LPF, srate, kDeemphasisHz),
      block_peaks_(kPassBlocks) {}

void AmClip::SetAmMode(int mode) noexcept {
  mode_ = mode;
  if (mode >= 0 && mode < std::ssize(kModeCornersHz)) {
    channel_filter_.SetFrequency(kModeCornersHz[mode]);
  }
}

void AmClip::InitAll(bool on, double gain, double threshold) noexcept {
  active_ = on;
  gain_ = gain;
  threshold_ = threshold;
}

void AmClip::Process(std::span<Stereo> block) noexcept {
  if (!active_) {
    for (Stereo& frame : block) frame = channel_filter_.Process(frame * DbToGain(-4));
    return;
  }
  Split(block);
  mid_.line.Exchange(mid_.block);
  high_.line.Exchange(high_.block);
  if (low_.Exchange(block)) Scan();
  Limit(block, Recombine(block));
}

double AmClip::GetControl() noexcept {
  const double in = std::exchange(in_peak_, 0.0), out = std::exchange(out_peak_, 0.0);
  return in > 1.01 * out ? std::max(out / in, 0.1) : 1;
}

// The block itself goes on as the low band.
void AmClip::Split(std::span<Stereo> block) noexcept {
  double peak = 0;
  for (size_t i = 0; i < block.size(); ++i) {
    block[i] *= gain_;
    peak = topValS(peak, deemphasis_ ? deemphasis_in_.Process(block[i]) : block[i]);
    mid_.block[i] = high_.block[i] = HardClip(block[i], threshold_);
  }
  block_peaks_.Exchange({&peak, 1});
  in_peak_ = std::max(in_peak_, peak);
}

// Both bands are judged by the mid band's peaks; the high band sees them already filtered.
void AmClip::Scan() noexcept {
  FilterInPlace(below_1400_, low_.Newer());
  const auto mid_at = [mid = mid_.line.Window()](int frame) { return mid[frame]; };
  for (ClampedBand* band : {&mid_, &high_}) {
    band->scan.Run(band->line.Window(), threshold_, mid_at, std::identity(), [](double) {});
    FilterInPlace(band->high_pass, band->line.Newer());
  }
}

// Returns the peak of the sum.
double AmClip::Recombine(std::span<Stereo> block) noexcept {
  double lower_peak = 0, peak = 0;
  for (size_t i = 0; i < block.size(); ++i) {
    const Stereo lower = block[i] + mid_.block[i];
    lower_peak = topValS(lower_peak, lower);
    treble_level_ = Follow(treble_level_, MinMax(DbToGain(-10), 1, threshold_ / lower_peak));
    const double treble_gain = mode_ < kFirstWideMode ? std::sqrt(treble_level_) : 1;
    block[i] = below_5000_.Process(lower) + high_.block[i] * treble_gain;
    peak = topValS(peak, block[i]);
  }
  return peak;
}

void AmClip::Limit(std::span<Stereo> block, double peak) noexcept {
  limiter_level_ = Follow(limiter_level_, threshold_ / peak);
  const double gain = limiter_curve_.Get(limiter_level_, 1);
  for (Stereo& frame : block) {
    const Stereo limited = frame * gain;
    out_peak_ = topValS(out_peak_, deemphasis_ ? deemphasis_out_.Process(limited) : limited);
    frame = channel_filter_.Process(limited * DbToGain(-2));
  }
}

}  // namespace vexo::core

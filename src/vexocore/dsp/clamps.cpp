#include "vexocore/dsp/clamps.h"

#include "vexocore/dsp/levels.h"

namespace vexo::core {
namespace {

// The two halves of a third-order split are in opposite phase, so they are joined by subtraction.
constexpr double kSplitQ = 0.985;
constexpr double kWideSplitHz = 200;
constexpr double kMonoSplitHz = 2000;

}  // namespace

LineClamp::LineClamp(int frames, int pass_blocks, double threshold)
    : threshold_(threshold),
      line_(frames * pass_blocks),
      scan_(frames * pass_blocks, {.restart = false}) {}

void LineClamp::SetRatio(double ratio) {
  curve_.reset();
  if (ratio > 1) curve_.emplace(std::min(ratio, 10.0));
}

void LineClamp::Process(std::span<Stereo> block) noexcept {
  if (!line_.Exchange(block) || skip_) return;
  const std::span<Stereo> window = line_.Window();
  scan_.Run(
      window, threshold_, [window](int frame) { return window[frame]; },
      [this](double factor) { return curve_ ? curve_->Get(factor) : factor; }, meter_.Noter());
}

WideClamp::WideClamp(int frames, int pass_blocks, double srate, double threshold)
    : threshold_(threshold),
      lpf_(FilterType::LPF, srate, kWideSplitHz, kSplitQ),
      hpf_(FilterType::HPF, srate, kWideSplitHz, kSplitQ),
      high_block_(frames),
      low_(frames * pass_blocks),
      high_(frames * pass_blocks),
      low_scan_(frames * pass_blocks, {}),
      high_scan_(frames * pass_blocks, {}) {}

void WideClamp::SetGain(double drive_db) noexcept {
  gain_ = LogToLin(drive_db);
  reduce_gain_ = std::min(LogToLin(-drive_db / 4), 1.0);
}

void WideClamp::Process(std::span<Stereo> block) noexcept {
  if (!active_) return;
  for (size_t i = 0; i < block.size(); ++i) {
    const Stereo driven = block[i] * gain_ * DbToGain(-1);
    block[i] = lpf_.Process(driven);
    high_block_[i] = hpf_.Process(driven);
  }
  low_.Exchange(block);
  if (high_.Exchange(high_block_)) Scan();
  for (size_t i = 0; i < block.size(); ++i) {
    block[i] = (block[i] - high_block_[i]) * DbToGain(1) * reduce_gain_;
  }
}

void WideClamp::Scan() noexcept {
  const std::span<Stereo> low = low_.Window(), high = high_.Window();
  low_scan_.Run(low, threshold_ * DbToGain(-3), meter_.Noter());
  high_scan_.Run(
      high, threshold_, [low, high](int frame) { return high[frame] - low[frame]; },
      std::identity(), meter_.Noter());
}

MonoClamp::MonoClamp(int frames, int pass_blocks, double srate, double threshold_db)
    : base_threshold_(LogToLin(threshold_db)),
      threshold_(base_threshold_),
      lpf_(FilterType::LPF, srate, kMonoSplitHz, kSplitQ),
      hpf_(FilterType::HPF, srate, kMonoSplitHz, kSplitQ),
      high_block_(frames),
      low_(frames * pass_blocks),
      high_(frames * pass_blocks),
      scan_(frames * pass_blocks, {}) {}

void MonoClamp::SetLevel(double db) noexcept { threshold_ = base_threshold_ * LogToLin(db); }

void MonoClamp::Process(std::span<double> block) noexcept {
  if (!active_) return;
  for (size_t i = 0; i < block.size(); ++i) {
    high_block_[i] = hpf_.ProcessMono(block[i]);
    block[i] = lpf_.ProcessMono(block[i]);
  }
  low_.Exchange(block);
  if (high_.Exchange(high_block_)) scan_.Run(high_.Window(), threshold_, meter_.Noter());
  for (size_t i = 0; i < block.size(); ++i) block[i] -= high_block_[i];
}

}  // namespace vexo::core

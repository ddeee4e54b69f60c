#include "vexocore/chain/final_limiter.h"

#include <algorithm>
#include <cmath>

#include "libs/funcs/numbers.h"
#include "vexocore/chain/limiter_release.h"

namespace vexo::core {
namespace {

constexpr double kLowThreshold = DbToGain(-5);
constexpr double kHighThreshold = DbToGain(-3);
constexpr double kSlowRelease = DbToGain(0.000966);
constexpr double kCrossoverQ = 0.5;

constexpr double kTimeStep = 50;

double UpToTimeStep(double time) noexcept {
  return std::floor((time + kTimeStep - 1) / kTimeStep) * kTimeStep;
}

}  // namespace

Clipper MakeBassClipper(double level_db) {
  Clipper clipper(1, -2.5);
  clipper.ControlThreshold(level_db);
  return clipper;
}

void AdaptiveAttack::SetTime(double time) noexcept {
  time_ = time;
  coefficient_ = convertTimeToAttack(srate_, time);
}

void AdaptiveAttack::Adapt(double clipping) noexcept {
  if (const double allowed = clipping + 0.1; share_ > allowed) {
    share_ = RoundToFloor(share_ - 0.7 * (share_ - allowed), 1);
    const double time = std::max(UpToTimeStep(share_ * share_ * time_), kTimeStep);
    if (time < time_) coefficient_ = convertTimeToAttack(srate_, time);
    recovery_.Restart();
  }
  if (recovery_.Tick() && share_ < 1) {
    share_ += 0.2 * (1 - share_);
    const double time = UpToTimeStep(share_ * time_);
    if (time <= time_) coefficient_ = convertTimeToAttack(srate_, time);
  }
}

FinalLimiter::FinalLimiter(const Framing& framing, Readings& readings)
    : readings_(readings),
      low_pass_(FilterType::LPF, framing.srate, 200, kCrossoverQ),
      high_pass_(FilterType::HPF, framing.srate, 200, kCrossoverQ),
      low_attack_(convertTimeToAttack(framing.srate, 10)),
      low_clipper_(MakeBassClipper(0)),
      high_attack_(framing.srate),
      high_clipper_(1, -1.5),
      clamp_(framing.frames, kClampPassBlocks, framing.srate, 1) {}

void FinalLimiter::Retune(const Tuning& tuning) noexcept {
  const LimiterTuning& limiter = tuning.limiter;
  low_pass_.SetFreq(limiter.crossover_hz);
  high_pass_.SetFreq(limiter.crossover_hz);
  clamp_.InitAll(tuning.LineClampOn(), limiter.clamp_drive_db);

  // All clippers' tables have one size, so the copy allocates nothing.
  if (low_clipper_receipt_.Accept(limiter.soft_clipper)) low_clipper_ = *limiter.soft_clipper.value;
  if (high_attack_receipt_.Accept(limiter.high_attack_time)) {
    high_attack_.SetTime(limiter.high_attack_time.value);
  }
}

void FinalLimiter::Process(const LimiterTuning& tuning, bool slow_release, Block block) noexcept {
  const Work work = Limit(tuning, block);
  high_attack_.Adapt(tuning.clipper == BassClipper::kSoft ? work.high_clipping : 1);
  clamp_.Process(block);
  Report(work);
  Release(tuning, slow_release);
}

FinalLimiter::Work FinalLimiter::Limit(const LimiterTuning& tuning, Block block) noexcept {
  const double low_drive = DbToGain(0.5) * tuning.low.drive;
  const double high_drive = DbToGain(-2) * tuning.high.drive;
  const double low_mix = DbToGain(-0.5) * tuning.low.drive_correction * tuning.low.mix;
  const double high_mix = DbToGain(-1.5) * tuning.high.drive_correction * tuning.high.mix;
  const BassClipper clipper = tuning.clipper;
  // With no clipper to catch what an attack lets through, the bass gain jumps.
  const double low_attack = clipper == BassClipper::kNone ? 0 : low_attack_;
  const double high_attack = high_attack_.Coefficient();

  Work work;
  double low_gain = low_gain_, high_gain = high_gain_;
  for (Stereo& frame : block) {
    Stereo low = low_pass_.Process(frame) * low_drive;
    Stereo high = high_pass_.Process(frame) * high_drive;
    const double low_peak = Max2(low), high_peak = Max2(high);
    work.high_peak = std::max(work.high_peak, high_peak);

    if (low_peak > kLowThreshold) {
      const double target = curve_.Get(kLowThreshold / low_peak);
      if (target < low_gain) low_gain = calcAttack(target, low_gain, low_attack);
    }
    if (high_peak > kHighThreshold) {
      const double target = curve_.Get(kHighThreshold / high_peak);
      if (target < high_gain) {
        high_gain = calcAttack(target, high_gain, high_attack);
        blocks_since_attack_ = 0;
        high_half_way_ = std::sqrt(high_gain);
      }
    }
    low *= low_gain;
    high *= high_gain;

    if (clipper == BassClipper::kSoft) {
      low = low_clipper_.Process(low, work.low_clipping);
      high = high_clipper_.Process(high, work.high_clipping);
    } else if (clipper == BassClipper::kHard) {
      low = ClipOvershoot(low, work.low_clipping, tuning.hard_clip_level);
      high = ClipOvershoot(high, work.high_clipping, 1);
    }
    frame = low * low_mix - high * high_mix;  // The crossover's halves are opposed.
  }
  low_gain_ = low_gain;
  high_gain_ = high_gain;
  return work;
}

void FinalLimiter::Release(const LimiterTuning& tuning, bool slow_release) noexcept {
  low_gain_ = Released(low_gain_, slow_release ? kSlowRelease : tuning.low_release);
  if (high_gain_ >= 1) return;
  CountHold(blocks_since_attack_);
  const double release =
      ReleaseFactor(tuning.high_release, blocks_since_attack_, high_gain_, high_half_way_);
  high_gain_ = Released(high_gain_, slow_release ? kSlowRelease : release);
}

void FinalLimiter::Report(const Work& work) noexcept {
  readings_.low_limiter.Note(low_gain_);
  readings_.high_limiter.Note(high_gain_);
  readings_.low_clipper.Note(work.low_clipping);
  readings_.high_clipper.Note(work.high_clipping);
  readings_.line_clamp.Note(clamp_.GetClamping());

  excess_sum_ += std::max(work.high_peak - 1, 0.0);
  if (excess_period_.Tick()) {
    readings_.limiter_excess.Push(std::exchange(excess_sum_, 0) / kTime200MS);
  }
}

}  // namespace vexo::core

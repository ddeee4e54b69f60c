#include "libs/zorb/rds.h"

namespace vexo::zorb {
namespace {

using Generator = RDSDifferentialBiPhaseSymbolGenerator;
using Moment = std::chrono::system_clock::time_point;
using Seconds = std::chrono::duration<double>;

constexpr double kShareMemory = 100;  // In groups.

// A clock-time group ends within half a group of its minute. One that ends a little later still
// takes a minute that the group before it just missed, when the two calls that queued them read
// the clock a few milliseconds apart.
constexpr Seconds kHalfGroup(kBitsPerGroup / Generator::kBitRate / 2);
constexpr Seconds kClockJitter(0.02);
// Only a clock-time group that ends this close to its minute goes out.
constexpr Seconds kOnTheMinute(0.1);

Moment After(Moment moment, double seconds) {
  return moment + std::chrono::duration_cast<std::chrono::system_clock::duration>(Seconds(seconds));
}

}  // namespace

RDS::RDS(const Clock& clock) : clock_(clock) { RefreshUtcOffset(); }

void RDS::SetData(const RdsData& data) noexcept {
  if (data.Rt != data_.Rt) grp2a_.NewText();
  data_ = data;
}

void RDS::SetGrouppercentages(double share_2a, double share_5a) noexcept {
  share_2a_.wanted = share_2a;
  share_5a_.wanted = share_5a;
}

void RDS::RefreshUtcOffset() {
  const auto next_minute =
      std::chrono::floor<std::chrono::minutes>(clock_.Now()) + std::chrono::minutes(1);
  utc_offset_seconds_ = clock_.ToLocal(next_minute).utc_offset_seconds;
}

void RDS::FIRFilterImpulses(std::span<double> output, Moment on_air) noexcept {
  WithdrawStaleClockTime(on_air);
  for (size_t i = 0; i < output.size(); ++i) {
    if (2 * generator_.QueuedBits() < Generator::kBufferBits) [[unlikely]]
      Wantmoregroups_slot(After(on_air, static_cast<double>(i) / Generator::kSampleRate));
    output[i] = generator_.NextSample();
  }
}

// Asks only for as many groups as fit, so none is ever refused. Each call places its groups anew
// on the clock, which keeps them on time however far the sound card's rate strays from it.
void RDS::Wantmoregroups_slot(Moment next_sample) noexcept {
  const int queued = generator_.QueuedBits();
  const int wanted = (Generator::kBufferBits - queued - 2) / kBitsPerGroup;
  for (int place = 0; place < wanted; ++place) {
    const Moment end = EndOfQueuedGroup(next_sample, queued + place * kBitsPerGroup);
    generator_.Havemorebits(CarriesClockTime(end)
                                ? RDS4AGroup::Bits(data_, clock_minute_, utc_offset_seconds_)
                                : NextGroup());
  }
}

Moment RDS::EndOfQueuedGroup(Moment next_sample, int ahead) const noexcept {
  return After(next_sample, generator_.SamplesUntilQueued() / Generator::kSampleRate +
                                (ahead + kBitsPerGroup) / Generator::kBitRate);
}

bool RDS::CarriesClockTime(Moment end) noexcept {
  if (!data_.TimeEnable) return false;
  const auto minute = std::chrono::round<std::chrono::minutes>(end);
  const Seconds late = end - minute;
  if (minute == clock_minute_ || late < -kHalfGroup || late >= kHalfGroup + kClockJitter) {
    return false;
  }
  clock_minute_ = minute;
  clock_group_bit_ = generator_.SentBits() + generator_.QueuedBits();
  return true;
}

// The queued groups wait while the signal stops (RDS off, mono, a stalled stream), and then the
// clock-time group among them would set radios to a minute gone by; setting the clock moves it off
// its minute too. A group already under way goes out whole.
void RDS::WithdrawStaleClockTime(Moment next_sample) noexcept {
  if (clock_group_bit_ < 0) return;
  const int64_t ahead = clock_group_bit_ - generator_.SentBits();
  if (ahead >= 0) {
    const Seconds late = EndOfQueuedGroup(next_sample, static_cast<int>(ahead)) - clock_minute_;
    if (std::chrono::abs(late) <= kOnTheMinute) return;
    generator_.Replace(static_cast<int>(ahead), NextGroup());
  }
  clock_group_bit_ = -1;
}

RDSGroup RDS::NextGroup() noexcept {
  ++scheduled_;
  const auto takes_turn = [&](Share& share) {
    const bool behind = share.wanted > share.sent / scheduled_;
    if (behind) ++share.sent;
    return behind;
  };
  const RDSGroup group = takes_turn(share_5a_)   ? RDS5AGroup::Bits(data_)
                         : takes_turn(share_2a_) ? grp2a_.Bits(data_)
                                                 : grp0a_.Bits(data_);
  if (scheduled_ > kShareMemory) {
    scheduled_ /= 2;
    share_2a_.sent /= 2;
    share_5a_.sent /= 2;
  }
  return group;
}

}  // namespace vexo::zorb

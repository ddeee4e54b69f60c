#include "libs/zorb/rds.h"

namespace vexo::zorb {
namespace {

using Generator = RDSDifferentialBiPhaseSymbolGenerator;

constexpr int kGroupsPerMinute = 685;
constexpr int kClockLeadGroups = 70;  // The clock group leaves about 6 s before its minute.
constexpr double kShareMemory = 100;  // In groups.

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

void RDS::RefreshUtcOffset() { utc_offset_seconds_ = clock_.Local().utc_offset_seconds; }

void RDS::FIRFilterImpulses(std::span<double> output) noexcept {
  for (double& sample : output) {
    if (2 * generator_.QueuedBits() < Generator::kBufferBits) [[unlikely]]
      Wantmoregroups_slot();
    sample = generator_.NextSample();
  }
}

// Asks only for as many groups as fit, so none is ever refused.
void RDS::Wantmoregroups_slot() noexcept {
  const auto now = std::chrono::floor<std::chrono::seconds>(clock_.Now());
  const int clock_place = data_.TimeEnable ? GroupsUntilClockTime(now) : -1;
  const int wanted = (Generator::kBufferBits - generator_.QueuedBits() - 2) / kBitsPerGroup;
  for (int place = 0; place < wanted; ++place) {
    generator_.Havemorebits(place == clock_place ? RDS4AGroup::Bits(data_, now, utc_offset_seconds_)
                                                 : NextGroup());
  }
}

int RDS::GroupsUntilClockTime(std::chrono::sys_seconds now) const noexcept {
  const auto second = (now - std::chrono::floor<std::chrono::minutes>(now)).count();
  const int until_minute = static_cast<int>(Generator::kBitRate * (60 - second) / kBitsPerGroup);
  const int groups = until_minute - generator_.QueuedBits() / kBitsPerGroup - kClockLeadGroups;
  return (groups + kGroupsPerMinute) % kGroupsPerMinute;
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

#pragma once

#include <atomic>
#include <chrono>
#include <span>

#include "libs/funcs/clock.h"
#include "libs/zorb/groups.h"
#include "libs/zorb/rds_data.h"
#include "libs/zorb/symbol_generator.h"

namespace vexo::zorb {

/// The RDS encoder: schedules the groups and modulates them, for a stream at 192 kHz. A change
/// reaches the air after the one to two seconds of groups that are queued. Once constructed, it
/// neither allocates nor locks.
class RDS {
 public:
  explicit RDS(const Clock& clock);

  void SetData(const RdsData& data) noexcept;

  /// The shares of RadioText (0.2 at first) and transparent data (0); group 0A takes the rest.
  void SetGrouppercentages(double share_2a, double share_5a) noexcept;

  /// Looks up the local offset in force at the next full minute, which the next clock-time group
  /// carries, as it is queued a second or two ahead. It may lock and read files, so this one call
  /// belongs on another thread than the audio thread, about once a second.
  void RefreshUtcOffset();

  /// Fills `output` with the next samples of the baseband signal, for a 57 kHz carrier. `on_air` is
  /// when the first of them leaves the sound card: a clock-time group ends on the minute it
  /// carries.
  void FIRFilterImpulses(std::span<double> output,
                         std::chrono::system_clock::time_point on_air) noexcept;

 private:
  /// A group type's wanted share and its decaying count of groups sent.
  struct Share {
    double wanted = 0;
    double sent = 0;
  };

  /// Queues as many groups as fit; `next_sample` is when the next sample is heard.
  void Wantmoregroups_slot(std::chrono::system_clock::time_point next_sample) noexcept;
  /// When the group that is queued `ahead` bits after the next one to go out ends at the card's
  /// output.
  std::chrono::system_clock::time_point EndOfQueuedGroup(
      std::chrono::system_clock::time_point next_sample, int ahead) const noexcept;
  /// The clock-time group for a group ending at `end`, if its minute has none yet.
  bool CarriesClockTime(std::chrono::system_clock::time_point end) noexcept;
  /// Puts another group in place of a queued clock-time group that would no longer end on its
  /// minute.
  void WithdrawStaleClockTime(std::chrono::system_clock::time_point next_sample) noexcept;
  RDSGroup NextGroup() noexcept;

  const Clock& clock_;
  std::atomic<int> utc_offset_seconds_ = 0;
  RdsData data_;
  RDS0AGroup grp0a_;
  RDS2AGroup grp2a_;
  Share share_2a_{0.2}, share_5a_;
  double scheduled_ = 0;
  std::chrono::sys_time<std::chrono::minutes> clock_minute_{};  // The last one sent.
  int64_t clock_group_bit_ = -1;  // The first bit of its group, while it waits in the queue.
  RDSDifferentialBiPhaseSymbolGenerator generator_;
};

}  // namespace vexo::zorb

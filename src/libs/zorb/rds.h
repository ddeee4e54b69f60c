#pragma once

#include <atomic>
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

  /// Looks up the local time zone, which may lock and read files. This one call belongs on another
  /// thread than the audio thread, about once a second, so that the encoder follows summer time.
  void RefreshUtcOffset();

  /// Fills `output` with the next samples of the baseband signal, for a 57 kHz carrier.
  void FIRFilterImpulses(std::span<double> output) noexcept;

 private:
  /// A group type's wanted share and its decaying count of groups sent.
  struct Share {
    double wanted = 0;
    double sent = 0;
  };

  void Wantmoregroups_slot() noexcept;
  int GroupsUntilClockTime(std::chrono::sys_seconds now) const noexcept;
  RDSGroup NextGroup() noexcept;

  const Clock& clock_;
  std::atomic<int> utc_offset_seconds_ = 0;
  RdsData data_;
  RDS0AGroup grp0a_;
  RDS2AGroup grp2a_;
  Share share_2a_{0.2}, share_5a_;
  double scheduled_ = 0;
  RDSDifferentialBiPhaseSymbolGenerator generator_;
};

}  // namespace vexo::zorb

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "libs/funcs/lists.h"
#include "platform/result.h"
#include "vexocore/playlist/message_data.h"
#include "vexocore/settings/settings.h"

namespace vexo::app::editing {

/// The weeks that the grid of the messages page stands for.
enum class WeekMode { kEveryWeek = 0, kSelectedWeek = 1, kWeekRange = 2 };

/// Where a new message's audio file goes, and the kind of message it becomes.
enum class Target { kNone = 0, kMessages = 1, kOther = 2, kJingle = 3, kMusic = 4 };

/// The message schedules of the message-data folder as the operator edits them: one schedule at a
/// time, opened from the folder or made new for an audio file that is copied into the player's
/// folders. The grid's plan is handed in at each change; the schedule keeps it per week.
class MessageEditing {
 public:
  static constexpr int kLastWeek = 53;

  explicit MessageEditing(const core::SettingsClass& settings);

  /// The schedules in the folder, by name without ".adi".
  Stringlist Names() const;

  /// Null while no schedule is open.
  const core::MessageData* Message() const { return message_ ? &*message_ : nullptr; }
  /// The open schedule has changes that are not written.
  bool Changed() const { return changed_; }
  WeekMode Mode() const { return mode_; }
  /// The week stepper's week.
  int Week() const { return week_; }
  /// The week whose plan the grid shows: the stepper's for one selected week, else week 0.
  int ShownWeek() const { return mode_ == WeekMode::kSelectedWeek ? week_ : 0; }

  /// Opens a stored schedule, in the mode that it was saved for, at `current_week`. False when it
  /// cannot be read; nothing is open then.
  bool Open(const std::string& name, int current_week);
  /// Starts a schedule without an audio file, for every week.
  void StartNew();
  /// Drops the open schedule and what was not written of it.
  void Close();

  void SetMode(WeekMode mode);
  void SetWeek(int week);
  /// The grid was changed: its plan becomes that of the shown week. Not in range mode, where
  /// "process" and "save" store it.
  void GridChanged(const core::WeekPlan& plan);
  /// The grid was filled or wiped: its plan becomes that of the shown week in every mode.
  void GridSet(const core::WeekPlan& plan);
  /// Stores the plan in every week of the range that the two fields give. A begin week above the
  /// last is refused.
  Result<> Process(std::string_view begin, std::string_view end, const core::WeekPlan& plan);

  /// Where the audio file `source` goes for a target, or why it cannot.
  Result<std::string> Destination(const std::string& source, Target target) const;
  /// Whether another schedule already has the name that `destination` would give.
  bool IsTaken(const std::string& destination) const;
  /// Copies `source` to its destination and makes the open schedule play that copy, as the
  /// target's kind; its weeks stay. A failed copy changes nothing.
  Result<> TakeFile(const std::string& source, Target target);

  /// Writes the open schedule with the plan stored for the mode: "every week" repeats week 0, the
  /// others play by week. A schedule without an audio file is refused. Closes it once written.
  Result<> Save(std::string_view begin, std::string_view end, const core::WeekPlan& plan);
  /// Writes what is pending, as `Save` would with the plans as they stand, and closes the
  /// schedule. Nothing is written for a schedule without an audio file.
  Result<> Flush();

  /// What removing a schedule did to its audio file.
  struct Removed {
    Result<> audio;     ///< Success also when it was not asked for.
    Result<> schedule;  ///< The ".adi" file.
  };
  /// Deletes a schedule and, when asked, its audio file: only a plain file inside the audio folder.
  Removed Remove(const std::string& name, bool with_audio);

 private:
  /// Range mode reads the two fields; the others store one week.
  Result<> StoreByMode(std::string_view begin, std::string_view end, const core::WeekPlan& plan);
  Result<> Write();

  const core::SettingsClass& settings_;
  std::optional<core::MessageData> message_;
  bool changed_ = false;
  WeekMode mode_ = WeekMode::kEveryWeek;
  int week_ = 1;
};

/// The schedule's type for a target; empty for none.
std::string_view TypeOf(Target target);

}  // namespace vexo::app::editing

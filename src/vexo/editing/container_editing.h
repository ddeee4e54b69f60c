#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "vexocore/playlist/container.h"
#include "vexocore/settings/settings.h"

namespace vexo::app::editing {

/// The containers of the container folder as the operator edits them. A container is its file: the
/// name it shows and is saved under is the file's, whatever its "name" line says, so that nothing
/// read from a file ever becomes a path. Every change is written at once; a change that cannot be
/// written leaves the file and the container as they were and says why.
class ContainerEditing {
 public:
  explicit ContainerEditing(const core::SettingsClass& settings);

  /// Reads every container again, active or not. The selection follows its file, or is dropped
  /// when the file has gone.
  void Reload();

  const core::Containerlist& Containers() const { return containers_; }
  /// The selected container's index, or -1.
  int Selected() const;
  /// Null when none is selected.
  const core::Container* SelectedContainer() const;
  /// Selects by index; one that is out of range selects none.
  void Select(int index);

  /// Makes an empty, inactive container under a typed name and selects it. A name that is taken,
  /// empty or unfit for a file is refused.
  Result<> New(std::string_view typed_name);
  /// Deletes the selected container's file.
  Result<> RemoveSelected();
  /// Gives the selected container another name: its file moves. Its own name again is no change.
  Result<> Rename(std::string_view typed_name);

  Result<> SetActive(bool active);
  Result<> SetStrict(bool strict);
  /// Seconds after the full hour, held to 0 .. 3599.
  Result<> SetTime(int64_t seconds);

  /// The schedules that an entry may name: the ".adi" files of the message-data folder, without
  /// the extension. Those with a ";" or a "=:=" are left out: an entry's line could not hold them.
  Stringlist MessageNames() const;
  /// An entry for a schedule, random, of the schedule's type when it can be read.
  core::ContainerData EntryFor(const std::string& message_name) const;

  /// The entries of the selected container. `row` is clamped into the list.
  Result<> Append(const std::string& message_name);
  Result<> Insert(int row, const std::string& message_name);
  Result<> Replace(int row, const std::string& message_name);
  Result<> SetRandom(int row, bool random);
  Result<> Delete(int row);

 private:
  struct Listed {
    std::string file_name;  // "news.con"
    core::Container container;
  };

  /// Whether another container than `except` already has the file for `name`.
  bool IsTaken(std::string_view name, int except) const;
  /// Writes `changed` in place of the selected container; on success it becomes the selected one.
  Result<> Store(core::Container changed);

  const core::SettingsClass& settings_;
  std::vector<Listed> listed_;
  core::Containerlist containers_;  // The same containers, for showing.
  std::string selected_file_;       // Empty for none.
};

}  // namespace vexo::app::editing

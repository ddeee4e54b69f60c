#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "libs/funcs/lists.h"
#include "platform/result.h"
#include "vexocore/settings/settings.h"

namespace vexo::app::editing {

/// The format sequence, the backup player's rotation of format folders, as the operator edits it:
/// the folders of one type with their numbers of tracks beside the whole sequence. Every change is
/// written to "format.fmt" at once.
class FormatEditing {
 public:
  enum Type { kMusic = 0, kJingles = 1 };

  struct Folder {
    std::string entry;  ///< As the sequence names it: "Music/Pop".
    int64_t tracks = 0;
  };

  explicit FormatEditing(const core::SettingsClass& settings);

  /// Reads the folders of a type and the sequence again.
  void Fill(Type type);

  Type GetType() const { return type_; }
  const std::vector<Folder>& Folders() const { return folders_; }
  const Stringlist& Sequence() const { return sequence_; }
  /// The tracks of all listed folders.
  int64_t TotalTracks() const;
  /// The tracks of the listed folders that the sequence names, each folder counted once.
  int64_t TracksInFormat() const;

  /// Puts a folder's entry before the sequence row `row`, or at the end for a row beyond it.
  Result<> Insert(int row, const std::string& entry);
  /// Moves a sequence row onto another: upwards it lands before that row, downwards after it.
  Result<> Move(int from, int onto);
  Result<> Remove(int row);
  /// Writes the sequence as it stands.
  Result<> Save() const;

 private:
  const core::SettingsClass& settings_;
  Type type_ = kMusic;
  std::vector<Folder> folders_;
  Stringlist sequence_;
};

}  // namespace vexo::app::editing

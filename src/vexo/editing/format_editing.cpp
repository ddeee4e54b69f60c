#include "vexo/editing/format_editing.h"

#include <algorithm>

#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"
#include "vexocore/playlist/format_file.h"
#include "vexocore/settings/folders.h"

namespace vexo::app::editing {
namespace {

// The player's readers; the test is case-sensitive, as the player's is.
const Stringlist kAudioExtensions = {".wav", ".mp3", ".flac", ".tta"};

}  // namespace

FormatEditing::FormatEditing(const core::SettingsClass& settings) : settings_(settings) {}

void FormatEditing::Fill(Type type) {
  type_ = type;
  folders_.clear();
  const core::AudioPaths paths = core::GetAudioPath(settings_.AudioDir);
  const std::string& category = type == kJingles ? paths.jingles : paths.music;
  for (const std::string& folder : ScanDirDir(category)) {
    const auto tracks = std::ssize(ScanDir(JoinToSlash(category, folder), kAudioExtensions));
    folders_.push_back({JoinToSlash(BaseName(category), folder), tracks});
  }
  sequence_ = core::LoadFormat(settings_.FormatDir);
}

int64_t FormatEditing::TotalTracks() const {
  int64_t total = 0;
  for (const Folder& folder : folders_) total += folder.tracks;
  return total;
}

int64_t FormatEditing::TracksInFormat() const {
  int64_t total = 0;
  for (const Folder& folder : folders_) {
    if (Contains(sequence_, folder.entry)) total += folder.tracks;
  }
  return total;
}

Result<> FormatEditing::Insert(int row, const std::string& entry) {
  const int at = row < 0 ? 0 : std::min<int>(row, static_cast<int>(sequence_.size()));
  sequence_.insert(sequence_.begin() + at, entry);
  return Save();
}

Result<> FormatEditing::Move(int from, int onto) {
  const int size = static_cast<int>(sequence_.size());
  if (from < 0 || from >= size) return Fail("No sequence row {}", from + 1);
  onto = std::clamp(onto, 0, size - 1);
  std::string entry = sequence_[from];
  sequence_.erase(sequence_.begin() + from);
  sequence_.insert(sequence_.begin() + onto, std::move(entry));
  return Save();
}

Result<> FormatEditing::Remove(int row) {
  if (row < 0 || row >= std::ssize(sequence_)) return Fail("No sequence row {}", row + 1);
  sequence_.erase(sequence_.begin() + row);
  return Save();
}

Result<> FormatEditing::Save() const {
  return core::SaveFormat(settings_.FormatDir, Join(sequence_, "\r\n"));
}

}  // namespace vexo::app::editing

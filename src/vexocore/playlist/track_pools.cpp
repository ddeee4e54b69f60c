#include "vexocore/playlist/track_pools.h"

#include <algorithm>
#include <functional>
#include <set>

#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"
#include "vexocore/playlist/format_file.h"
#include "vexocore/settings/folders.h"

namespace vexo::core {
namespace {

constexpr int64_t kFewestTracks = 11;

}  // namespace

bool IsUnderMusic(std::string_view path) { return ToLower(path).find("music/") != path.npos; }

bool IsUnderJingles(std::string_view path) { return ToLower(path).find("jingles/") != path.npos; }

void TrackPools::PrepMusicList() {
  AdoptLegacyFormat(settings_.AudioDir, settings_.FormatDir);
  LoadSlots();
  ReplenishAll();

  int64_t tracks = 0;
  int64_t smallest = 0;
  for (const std::string& slot : std::set(slots_.begin(), slots_.end())) {
    const int64_t size = IsUnderMusic(slot) ? std::ssize(pools_[slot]) : 0;
    if (size > 0) smallest = tracks == 0 ? size : std::min(smallest, size);
    tracks += size;
  }
  if (tracks < kFewestTracks) return;
  has_tracks_ = true;
  widest_window_ = smallest * 3 / 4;
}

void TrackPools::LoadSlots() {
  slots_ = LoadFormat(settings_.FormatDir);
  const auto names_a_category = [&](const std::string& slot) {
    return (IsUnderMusic(slot) || IsUnderJingles(slot)) &&
           IsDir(JoinToSlash(settings_.AudioDir, slot));
  };
  const auto first_stray = std::ranges::find_if_not(slots_, names_a_category);
  if (first_stray == slots_.end()) {
    logs_.NoteSound(FormatPath(settings_.FormatDir));
  } else {
    logs_.WriteDamage("format", FormatPath(settings_.FormatDir),
                      fmt::format("{} of its {} slots name no music or jingle folder, the first "
                                  "being slot {}",
                                  std::ranges::count_if(slots_, std::not_fn(names_a_category)),
                                  slots_.size(), first_stray - slots_.begin() + 1),
                      "the rotation skips them");
  }
  if (!slots_.empty()) return;
  const std::string music_dir = GetAudioPath(settings_.AudioDir).music;
  for (const std::string& category : ScanDirDir(music_dir)) {
    slots_.push_back(JoinToSlash(BaseName(music_dir), category));
  }
}

void TrackPools::Replenish(const std::string& slot) {
  if (Stringlist& pool = pools_[slot]; pool.empty()) pool = Scan(slot);
}

void TrackPools::ReplenishAll() {
  for (const std::string& slot : slots_) Replenish(slot);
}

Stringlist TrackPools::Pool(const std::string& slot) const {
  const auto pool = pools_.find(slot);
  return pool == pools_.end() ? Stringlist() : pool->second;
}

Stringlist TrackPools::Scan(const std::string& slot) const {
  if (!IsUnderMusic(slot) && !IsUnderJingles(slot)) return {};
  const std::string folder = JoinToSlash(settings_.AudioDir, slot);
  Stringlist files = ScanDir(folder, {".wav", ".mp3", ".flac", ".tta"});
  for (std::string& file : files) file = folder + "/" + file;
  return files;
}

}  // namespace vexo::core

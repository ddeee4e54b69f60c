#include "vexocore/playlist/track_pools.h"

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

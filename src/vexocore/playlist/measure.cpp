#include "vexocore/playlist/measure.h"

#include <cmath>

#include "libs/audiofile/file_decoder.h"
#include "libs/funcs/files.h"

namespace vexo::core {
namespace {

double Correction(double level_db, Scrutiny scrutiny) {
  if (!std::isfinite(level_db)) return 0;  // No gain makes silence audible.
  const double lacking_db = -level_db;
  if (scrutiny == Scrutiny::kLenient) return lacking_db < 2 ? 0 : lacking_db;
  return lacking_db < 3 ? 0 : std::min(lacking_db, 7.0);
}

}  // namespace

std::optional<Playitem> MeasureItem(const std::string& path, double end_level_db,
                                    Scrutiny scrutiny) {
  if (audiofile::TypeOf(path) == audiofile::FileType::kNone) return std::nullopt;
  const audiofile::Playtime found = audiofile::GetPlaytime(path, end_level_db);
  if (found.tenths <= 0) {
    if (scrutiny == Scrutiny::kStrict && !found.unreadable) RenameFile(path, path + ".defect");
    return std::nullopt;
  }
  return Playitem{.Time = found.tenths - 1,
                  .TrackTime = found.tenths - 1,
                  .Track = path,
                  .OutputCorrection = Correction(found.level_db, scrutiny),
                  .IntroLevel = found.intro_db};
}

}  // namespace vexo::core

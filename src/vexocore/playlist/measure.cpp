#include "vexocore/playlist/measure.h"

#include <cmath>

#include "libs/audiofile/file_decoder.h"
#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"

namespace vexo::core {
namespace {

double Correction(double level_db, Scrutiny scrutiny) {
  if (!std::isfinite(level_db)) return 0;  // No gain makes silence audible.
  const double lacking_db = -level_db;
  if (scrutiny == Scrutiny::kLenient) return lacking_db < 2 ? 0 : lacking_db;
  return lacking_db < 3 ? 0 : std::min(lacking_db, 7.0);
}

/// A file whose content was read and refused is not offered again.
void SetAside(const std::string& path, Logs* logs) {
  const std::string defect = path + ".defect";
  const Result<> renamed = RenameFile(path, defect);
  if (!logs) return;
  logs->WriteDamage("audio", path, "it holds nothing that can be played",
                    renamed ? fmt::format("it is set aside as {}", BaseName(defect))
                            : fmt::format("it is left out, but stays: {}", renamed.error()));
}

}  // namespace

std::optional<Playitem> MeasureItem(const std::string& path, double end_level_db, Scrutiny scrutiny,
                                    Logs* logs) {
  if (audiofile::TypeOf(path) == audiofile::FileType::kNone) return std::nullopt;
  const audiofile::Playtime found = audiofile::GetPlaytime(path, end_level_db);
  if (found.tenths <= 0) {
    if (scrutiny == Scrutiny::kStrict && !found.unreadable) SetAside(path, logs);
    return std::nullopt;
  }
  return Playitem{.Time = found.tenths - 1,
                  .TrackTime = found.tenths - 1,
                  .Track = path,
                  .OutputCorrection = Correction(found.level_db, scrutiny),
                  .IntroLevel = found.intro_db};
}

}  // namespace vexo::core

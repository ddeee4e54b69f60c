#include "vexocore/settings/folders.h"

#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "vexocore/settings/settings.h"

namespace vexo::core {
namespace {

std::string EnsureFolder(const std::string& app_dir, std::string_view name) {
  std::string folder = JoinToSlash(app_dir, name);
  MakeDir(folder);
  return folder;
}

}  // namespace

std::string GetSettingsPath(const std::string& app_dir) {
  return EnsureFolder(app_dir, "Settings");
}

std::string GetErrorPath(const std::string& app_dir) { return EnsureFolder(app_dir, "Errorlog"); }

AudioPaths GetAudioPath(const std::string& audio_dir) {
  return {audio_dir, JoinToSlash(audio_dir, "Music"), JoinToSlash(audio_dir, "Jingles"),
          JoinToSlash(audio_dir, "Ads")};
}

void MakeFolders(const SettingsClass& s) {
  const AudioPaths paths = GetAudioPath(s.AudioDir);
  for (const std::string& folder :
       {paths.audio, paths.music, paths.jingles, s.FormatDir, s.ContainerDir, s.MessageDir,
        s.MessagedataDir, s.OtherDir, s.JobDir, s.TmpDir, s.CertDir}) {
    MakeDir(folder);
  }
}

Result<> ClearLegacyFolders(const std::string& app_dir) {
  if (const auto logs = platform::LegacyErrorPath(); logs && IsDir(*logs)) {
    for (const std::string& name : ScanDir(*logs)) RemoveFile(JoinToSlash(*logs, name));
    RemoveFile(*logs);
  }
  if (const auto settings = platform::LegacySettingsPath(); settings && IsDir(*settings)) {
    const Result<> moved = MoveDir(*settings, GetSettingsPath(app_dir));
    if (!moved) return Fail("copy file error: {}", moved.error());
  }
  return {};
}

}  // namespace vexo::core

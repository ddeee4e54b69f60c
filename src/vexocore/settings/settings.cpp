#include "vexocore/settings/settings.h"

#include "libs/funcs/paths.h"

namespace vexo::core {

void SettingsClass::TakePreset(const Preset& preset) {
  PresetValues values = preset;
  values.PsVersion = PsVersion;
  values.HighPass = HighPass;
  values.LevCoupling = LevCoupling;
  PresetValues::operator=(values);
}

void SettingsClass::SetFolders(const std::string& app_dir) {
  AppDir = app_dir;
  FormatDir = JoinToSlash(AppDir, "Format");
  ContainerDir = JoinToSlash(AppDir, "Containers");
  MessagedataDir = JoinToSlash(AppDir, "Messagedata");
  JobDir = JoinToSlash(AppDir, "Jobs");
  TmpDir = JoinToSlash(AppDir, "Tmp");
  CertDir = JoinToSlash(AppDir, "Certificates");
  SetAudioDir(AudioDir.empty() ? JoinToSlash(AppDir, "Audio") : AudioDir);
}

void SettingsClass::SetAudioDir(const std::string& folder) {
  AudioDir = folder;
  MessageDir = JoinToSlash(AudioDir, "Messages");
  OtherDir = JoinToSlash(AudioDir, "Other");
}

}  // namespace vexo::core

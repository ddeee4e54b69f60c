#pragma once

#include <string>

#include "platform/result.h"

// The fixed folders of an installation. `app_dir` is the working folder at the start.
namespace vexo::core {

struct SettingsClass;

/// These two make their folder when it is missing.
std::string GetSettingsPath(const std::string& app_dir);
std::string GetErrorPath(const std::string& app_dir);

struct AudioPaths {
  std::string audio;
  std::string music;
  std::string jingles;
  std::string ads;
};

/// Makes nothing.
AudioPaths GetAudioPath(const std::string& audio_dir);

/// Makes those of the player's and the downloads' folders that are missing, but no parent: an
/// audio folder on a volume that is not mounted must not appear on the system disk.
void MakeFolders(const SettingsClass& settings);

/// Deletes the logs of earlier versions and moves their settings here. For the start only.
Result<> ClearLegacyFolders(const std::string& app_dir);

}  // namespace vexo::core

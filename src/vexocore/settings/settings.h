#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "libs/funcs/clock.h"
#include "libs/funcs/lists.h"
#include "vexocore/settings/preset.h"

namespace vexo::core {

/// Values of `EncoderMode`.
inline constexpr int64_t kEncoderLine = 0;
inline constexpr int64_t kEncoderFm = 1;
inline constexpr int64_t kEncoderAm = 2;

/// Values of `OutputMode`, which counts for FM only.
inline constexpr int64_t kOutputMono = 0;
inline constexpr int64_t kOutputMultiplex = 1;

/// The one sample rate that carries a multiplex.
inline constexpr double kMultiplexRate = 192000;

/// The preset planned for each weekday (0 is Monday) and hour; an empty name plans nothing.
using Scedule = std::array<std::array<std::string, kHoursPerDay>, kDaysPerWeek>;

struct ScreenPoint {
  int64_t X = 0;
  int64_t Y = 0;

  bool operator==(const ScreenPoint&) const = default;
};

/// Every setting of the station. The UI thread owns the live one; other threads get copies.
struct SettingsClass : PresetValues {
  /// The factory settings, sounding as the built-in preset "web". The folders are left empty.
  SettingsClass() : PresetValues(BuiltInPreset("web")) {}

  /// Takes a preset's values, but for `PsVersion`. `HighPass` and `LevCoupling` stay too: the
  /// filter suits the station's feed, not its sound.
  void TakePreset(const Preset& preset);

  /// Sets `AppDir`, and every folder that follows from it and from `AudioDir`.
  void SetFolders(const std::string& app_dir);

  /// Sets `AudioDir` and the folders beneath it.
  void SetAudioDir(const std::string& folder);

  int64_t StVersion = 5;

  // Presets.
  std::string PresetName = "web";  ///< The preset whose values this record holds.
  std::string DefaultPreset;       ///< Taken at the next start, and when nothing is planned.
  Scedule PresetScedule;
  bool SceduleActive = false;
  int64_t SceduleSwitch = 0;  ///< The minute from which an hour's preset applies.

  // Windows.
  ScreenPoint WindowPosition = {50, 50};
  ScreenPoint SubwinPosition = {-100, -100};
  int64_t WindowSizeW = 530;
  int64_t WindowSizeH = 400;
  int64_t ScreenWidth = 0;
  int64_t ScreenHeight = 0;
  std::array<int64_t, 3> LastOpenTab = {};  ///< Of the main, processing and player notebooks.
  bool UseLastSize = false;
  bool DisplayTopDown = false;
  bool ShowPlayerList = false;
  std::string Identity = "Audio Processing";

  // Program.
  bool UpdateCheck = false;
  bool HighPriority = true;
  std::string UpdateUrl;      ///< Empty: no request.
  std::string CertBundleUrl;  ///< Empty: no fetch.
  std::string KnownHosts;     ///< Empty: "known_hosts" in the settings folder.

  // Audio devices.
  double Srate = 48000;
  int64_t BufferSize = 2048;  ///< Frames.
  std::string API = "MME";
  std::string InputDeviceName = "default";
  std::string OutputDeviceName = "default";
  bool UseDefault = true;
  bool StreamCheck = true;  ///< This and the next are stored but have no effect.
  int64_t StreamCheckTime = 500;

  // Output.
  int64_t EncoderMode = kEncoderLine;
  int64_t OutputMode = kOutputMultiplex;
  int64_t MainVol = -60;    ///< 0.1 dB.
  int64_t BypassVol = -60;  ///< 0.1 dB.
  int64_t TestFreq = 400;   ///< Hz.
  double VolFreq = 0;       ///< Level of the test tone, dB.

  // FM.
  int64_t FmBaseFltr = 13000;  ///< Hz.
  bool FmPeakOn = true;
  bool FmCompActive = true;
  int64_t Slevel = -30;    ///< 0.1 dB.
  int64_t MpxVol = -40;    ///< 0.1 dB.
  int64_t PreEm = 50;      ///< Microseconds; 0 is none.
  int64_t PilotShift = 0;  ///< Hz.
  int64_t PilotLevel = 0;  ///< Percent above nominal.

  // RDS.
  bool RdsOn = true;
  std::string RdsPs = "Vexo RDS";
  std::string RdsRadiotext = "No text";
  std::string RdsAltfreqList;  ///< MHz, separated by ';'.
  double RdsAltfreq1 = 0;      ///< This and the next come from old files only.
  double RdsAltfreq2 = 0;
  std::string RdsPi = "8000";  ///< Hexadecimal.
  bool RdsTimesync = true;
  std::string RdsPty = "undefined";
  bool RbdsOn = false;

  // AM.
  bool AmPeakOn = true;
  bool AmCompActive = true;
  int64_t AmCompClip = 0;  ///< 0.1 dB.
  bool AmPre = false;
  bool AmMono = false;
  int64_t AmMode = 0;   ///< Chooses the low-pass, 0 to 3.
  int64_t AmVol = -50;  ///< 0.1 dB.

  // Backup player.
  int64_t NrOfChan = 4;
  int64_t ResamplerQuality = 9;
  bool DoubleArtist = true;
  double PlayerVolume = 0;  ///< dB.
  double IntroGain = 0;     ///< dB.
  bool SilDetectionOn = false;
  int64_t SilTime = 600;       ///< 0.1 s.
  int64_t SilInLevThld = -40;  ///< dB.
  int64_t SilTracksRepeat = 20;

  // Mail.
  std::string Mailserver;
  int64_t MailServerport = 25;
  std::string MailFrom;
  std::string MailServerUsername;
  std::string MailServerPassword;
  std::string MailAuthentication = "none";  ///< "STARTTLS", "TLS/SSL", or anything for neither.
  bool SilSendEmailOn = false;
  Stringlist SilRecipients;
  std::string SilSubject;
  std::string SilMessage;  ///< Lines separated by LF.
  bool DlMailError = false;
  Stringlist DownloadTo;
  std::string DownloadSubject;
  std::string DownloadMessage;  ///< Lines separated by LF.

  // Folders; only `AudioDir` is stored.
  std::string AppDir;
  std::string AudioDir;
  std::string MessageDir;
  std::string OtherDir;
  std::string FormatDir;
  std::string ContainerDir;
  std::string MessagedataDir;
  std::string JobDir;
  std::string TmpDir;
  std::string CertDir;

  bool operator==(const SettingsClass&) const = default;
};

}  // namespace vexo::core

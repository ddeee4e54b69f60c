#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vexo::core {

inline constexpr int kBands = 5;

/// One value for each band, the lowest first.
template <typename T>
using PerBand = std::array<T, kBands>;

/// The values that make a sound: what a preset holds and the live settings share with it. The
/// defaults are neutral; a preset file is read over them.
struct PresetValues {
  int64_t PsVersion = 5;

  // Stereo widener; percent.
  bool BoostActive = false;
  int64_t Boost = 50;
  int64_t BoostMin = 30;
  int64_t BoostMax = 40;

  // Sub-bass enhancer; percent.
  bool LowActive = false;
  int64_t LowBoost = 50;
  int64_t LowMin = 0;
  int64_t LowMax = 20;

  // Presence.
  bool VsoundOn = false;
  int64_t VsoundFreq = 5000;  ///< Hz.
  double VsoundGain = 3;      ///< dB.
  double VsoundClip = 0;      ///< dB.

  bool HighPass = false;

  // Leveler.
  int64_t DriveVol = 25;         ///< dB.
  int64_t LevAttack = 500;       ///< ms.
  int64_t LevReleaseHold = 400;  ///< ms.
  int64_t ExpFactor = 6;         ///< dB.
  int64_t GateThld = 20;         ///< dB, positive.
  int64_t BalanceMax = 20;       ///< 0.1 dB.
  bool DynamicRelease = true;
  PerBand<int64_t> BandLevRelease = {1000, 1000, 1000, 1000, 1000};  ///< 0.01 s.
  std::array<double, kBands - 1> LevLock = {5, 5, 5, 5};             ///< dB, to the next band up.
  int64_t LevCoupling = 0;  ///< dB; the one lock of files before version 5.

  // Band compressors.
  PerBand<double> BandRatio = {2, 2, 2, 2, 2};
  PerBand<int64_t> BandLimDensity = {};                         ///< dB.
  PerBand<int64_t> BandLimAttack = {50, 50, 50, 50, 20};        ///< 0.01 ms.
  PerBand<int64_t> BandLimRelease = {600, 600, 600, 600, 400};  ///< ms.
  PerBand<int64_t> LimDelay = {10, 10, 10, 10, 10};             ///< Hold, ms.
  PerBand<double> BandVol = {};                                 ///< dB.
  PerBand<bool> LimClipper = {true, true, true, true, true};

  // Noise mute.
  bool MuteActive = true;
  int64_t MuteThld = -37;  ///< dB.
  int64_t MuteRange = 10;  ///< dB.

  // Final limiter; its times are those of the upper band.
  double EndlimDriveLow = 0;      ///< dB.
  double EndlimDriveHigh = 0;     ///< dB.
  double EndlimMix = 0;           ///< dB.
  int64_t EndlimAttack = 20;      ///< 0.01 ms.
  int64_t EndlimRelease = 20000;  ///< ms.
  int64_t EndlimDelayTime = 100;  ///< Hold, ms.
  int64_t CrossOver = 200;        ///< Hz.
  int64_t BassClipperType = 0;    ///< 0 off, 1 soft, 2 hard.
  double BassClipperLevel = 0;    ///< dB.

  // Phase rotation.
  bool RotationOn = false;
  int64_t RotationSpeed = 25;  ///< 0.1 s.
  int64_t RotationLevel = 20;  ///< 0.1 dB.

  // Peak controls. The three FM values travel with the preset, but no stage uses them.
  bool LinePeakOn = false;
  int64_t FmClip = 0;
  double FmMid = 0;
  double FmHigh = 0;
  int64_t AmClip = 10;   ///< 0.1 dB.
  int64_t LineClip = 0;  ///< 0.1 dB.

  // Equaliser and shelves; dB and Hz.
  PerBand<bool> EqActive = {};
  PerBand<double> EqGain = {};
  PerBand<int64_t> EqFreq = {50, 150, 700, 3500, 6000};
  PerBand<double> EqQ = {0.5, 0.5, 0.5, 0.5, 0.5};
  bool LowShelfActive = false;
  double LowShelfGain = 0;
  int64_t LowShelfFreq = 150;
  bool HighShelfActive = false;
  double HighShelfGain = 0;
  int64_t HighShelfFreq = 5000;
  bool EqPostProcess = true;  ///< The equaliser follows the processing.

  // Backup player; dB.
  double SilEndLevel = -15;       ///< Where a song ends.
  double SilEndLevelJingle = -8;  ///< Where a jingle ends.
  double SilGainFall = 0;         ///< Gain reduction before a container.

  bool operator==(const PresetValues&) const = default;
};

/// A named sound.
struct Preset : PresetValues {
  std::string Name = "web";

  // Old files have one value for all bands; only their upgrade uses these.
  int64_t Density = 0;
  int64_t CommonLimRelease = 0;

  bool operator==(const Preset&) const = default;
};

/// The 14 built-in presets by name.
extern const std::map<std::string, Preset, std::less<>> PRESETS;

/// The built-in preset of that name, else "web".
const Preset& BuiltInPreset(std::string_view name);

/// Whether a preset may have this name: it must do as a file name and in the schedule.
bool IsValidPresetName(std::string_view name);

}  // namespace vexo::core

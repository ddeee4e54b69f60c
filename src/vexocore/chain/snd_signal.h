#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vexocore/settings/settings.h"

namespace vexo::core {

/// Values of `TestMode`.
inline constexpr int64_t kTestOff = 0;
inline constexpr int64_t kTestHigh = 1;
inline constexpr int64_t kTestLow = 2;

/// Values of `TestToneLR`.
inline constexpr int64_t kTestBoth = 0;
inline constexpr int64_t kTestLeft = 1;
inline constexpr int64_t kTestRight = 2;

/// One command for the engine: a key, and settings from which the engine takes what that key
/// concerns. It travels by value, so a control only has to know its key:
///
///     settings.DriveVol = 20;
///     chain.Send(SndSignal("drivevol", settings));
struct SndSignal : SettingsClass {
  SndSignal() = default;
  SndSignal(std::string_view key, const SettingsClass& settings)
      : SettingsClass(settings), Cmd(key) {}

  /// Changes nothing in the engine, which takes the whole record itself when it starts.
  void SetInit(const SettingsClass& settings) { Fill("setinit", settings); }

  /// All that a preset holds, between two blocks.
  void SetPreset(const SettingsClass& settings) { Fill("setpreset", settings); }

  /// The RDS switch and all RDS data.
  void SetRds(const SettingsClass& settings) { Fill("setrds", settings); }

  std::string Cmd;

  // What no setting holds.
  bool NoProcess = false;          ///< "processoff"
  bool DisableCompressor = false;  ///< "disablecomp"
  bool Logging = false;            ///< "logging"
  bool Mute = false;               ///< "mute"
  bool Mono = false;               ///< "mono"
  int64_t TestMode = kTestOff;     ///< "testmode"
  int64_t TestToneLR = kTestBoth;  ///< "testlr"

 private:
  void Fill(std::string_view key, const SettingsClass& settings) {
    SettingsClass::operator=(settings);
    Cmd = key;
  }
};

/// The PI code of a text: its first four hexadecimal digits, with or without "0x", or a single
/// digit. Anything else is 0.
uint16_t PiCodeConversion(std::string_view text);

}  // namespace vexo::core

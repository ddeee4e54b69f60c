#pragma once

#include "vexocore/settings/settings.h"

namespace vexo::core {

/// The factory settings in one of the output modes.
inline SettingsClass InMode(int64_t encoder, double srate = 48000) {
  SettingsClass settings;
  settings.Srate = srate;
  settings.EncoderMode = encoder;
  settings.MpxVol = 0;
  settings.BypassVol = 0;
  settings.RdsOn = false;
  return settings;
}

inline SettingsClass Line(double srate = 48000) { return InMode(kEncoderLine, srate); }
inline SettingsClass MonoFm() { return InMode(kEncoderFm); }
inline SettingsClass Multiplex() { return InMode(kEncoderFm, kMultiplexRate); }
inline SettingsClass Am() { return InMode(kEncoderAm); }

/// `settings` with one field changed.
template <typename Field, typename Value>
SettingsClass With(SettingsClass settings, Field field, const Value& value) {
  settings.*field = value;
  return settings;
}

}  // namespace vexo::core

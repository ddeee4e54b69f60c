#pragma once

#include <string>
#include <string_view>

#include "vexocore/settings/preset.h"

// The text of a ".set" file.
namespace vexo::core {

/// Reads a text over the neutral values and upgrades it to the current version.
Preset ParsePreset(std::string_view text, std::string name);

std::string FormatPreset(const PresetValues& values, std::string_view name);

/// The form in which a built-in preset is first written: no version, and the older single values.
std::string FormatBuiltInPreset(const Preset& preset);

}  // namespace vexo::core

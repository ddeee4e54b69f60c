#pragma once

#include <functional>

#include "vexocore/settings/settings.h"

namespace vexo::test {

/// Reads one field of the settings or of their preset values, as a number.
using SettingField = std::function<double(const core::SettingsClass&)>;

template <typename T, typename Record>
SettingField Field(T Record::*member) {
  return [member](const core::SettingsClass& s) { return static_cast<double>(s.*member); };
}

/// One band's field of the preset values.
template <typename T>
SettingField Field(core::PerBand<T> core::PresetValues::*member, int band) {
  return [member, band](const core::SettingsClass& s) {
    return static_cast<double>((s.*member)[band]);
  };
}

}  // namespace vexo::test

#pragma once

#include <map>
#include <string>
#include <string_view>

#include "vexocore/settings/keys.h"
#include "vexocore/settings/settings.h"

namespace vexo::core {

/// The text of "vexo.ini": all settings but the preset's values and the schedule.
class SettingsFile {
 public:
  explicit SettingsFile(Keys& keys) : keys_(keys) {}

  /// What only a file of version 4 holds, to be laid over the preset's values; 0 is nothing.
  struct FmThresholds {
    double mid = 0;
    double high = 0;
  };

  /// Reads a text over `settings`, upgrading older versions and limiting what is out of range.
  FmThresholds Parse(std::string_view text, SettingsClass& settings);

  std::string Format(const SettingsClass& settings) const;

 private:
  std::string Decipher(const std::string& key, std::string_view value);
  std::string Encipher(const std::string& key, std::string_view plain) const;

  Keys& keys_;

  /// Values that could not be deciphered for want of the key file. They are written back as they
  /// came, so they are still there when the key file returns.
  std::map<std::string, std::string> undeciphered_;
};

}  // namespace vexo::core

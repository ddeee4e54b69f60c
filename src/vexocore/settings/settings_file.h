#pragma once

#include <map>
#include <string>
#include <string_view>

#include "libs/funcs/key_value.h"
#include "vexocore/settings/keys.h"
#include "vexocore/settings/settings.h"

namespace vexo::core {

/// The text of "vexo.ini": all settings but the preset's values and the schedule.
class SettingsFile {
 public:
  SettingsFile(Keys& keys, Logs& logs) : keys_(keys), logs_(logs) {}

  /// What only a file of version 4 holds, to be laid over the preset's values; 0 is nothing.
  struct FmThresholds {
    double mid = 0;
    double high = 0;
  };

  /// Reads a text over `settings`, upgrading older versions and limiting what is out of range.
  FmThresholds Parse(std::string_view text, SettingsClass& settings);

  std::string Format(const SettingsClass& settings);

 private:
  void ReadCredential(const KeyValue& entry, SettingsClass& settings);
  void ReadMailServer(std::string_view value, SettingsClass& settings);
  std::string Decipher(const std::string& key, std::string_view value);
  std::string Encipher(const std::string& key, std::string_view plain);

  Keys& keys_;
  Logs& logs_;

  /// Values that could not be deciphered for want of the right key file. They are written back as
  /// they came, so they are still there when that file returns.
  std::map<std::string, std::string> undeciphered_;
};

}  // namespace vexo::core

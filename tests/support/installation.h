#pragma once

#include "support/manual_clock.h"
#include "support/temp_dir.h"
#include "vexocore/settings/settings_store.h"

namespace vexo::test {

/// A new installation in a temporary folder, after its first start.
struct Installation {
  /// The error log as it stands on the disk.
  std::string Log() const { return dir.Read("Errorlog/vexolog.txt"); }

  TempDir dir;
  ManualClock clock;
  core::Logs logs{dir.Path(), clock};
  core::Keys keys{dir.Path(), logs};
  core::SettingsStore store{dir.Path(), logs, keys};
  core::SettingsClass settings = store.LoadConfig();
};

}  // namespace vexo::test

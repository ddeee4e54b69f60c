#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "support/config/program_rig.h"
#include "vexo/config/config_window.h"

namespace vexo::test {

/// The whole configuration window over the program, opened as the main window opens it, and the
/// user at it once it is open.
class WindowRig : public testing::Test, public ProgramRig {
 protected:
  /// Opens the window on the pages that `settings.LastOpenTab` names; the user sits down at it.
  void OpenWindow();
  /// Presses "close" and lets the window go.
  void CloseWindow();

  GuiUser& User() { return *user; }
  app::config::ConfigWindow& Window() { return *holder.Window(); }
  /// The window's controls that are on screen, in the order in which they were made.
  std::vector<zunt::Control*> Shown() const;
  /// Whether a text on the screen holds this one, as a message box's lines do.
  bool ShowsPart(std::string_view part);

  app::config::ConfigWindowHolder holder{parts};
  std::optional<GuiUser> user;
};

}  // namespace vexo::test

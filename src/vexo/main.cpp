#include <cstdio>
#include <cstdlib>
#include <optional>

#include "gui/zunt/drivers/gl/driver.h"
#include "libs/funcs/paths.h"
#include "vexo/application.h"

int main() {
  const vexo::SystemClock clock;
  vexo::zunt::gl::Driver driver;
  std::optional<vexo::app::Application> application;
  driver.Run([&](vexo::zunt::Driver& gui) {
    application.emplace(gui, clock, vexo::FromPath(std::filesystem::current_path()));
  });
  if (application && application->EngineAtWork()) {
    // The sound card holds the engine's start, stop or restart in its driver: that thread can be
    // neither joined nor outlived by what it uses, so the process ends here. The settings are saved
    // already, and every file is written whole.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
  }
}

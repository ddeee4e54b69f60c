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
}

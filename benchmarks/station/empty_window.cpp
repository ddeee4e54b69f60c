// One empty window through the toolkit, idling: the floor under the program's memory and
// processor figures, which scripts/measure subtracts.
//
//   empty_window [WIDTH HEIGHT]
//
// It has the GL runtime, a theme and a window of the main window's size, with nothing in it.
// A close request ends it.
#include <cstdlib>
#include <optional>

#include "gui/zunt/drivers/gl/driver.h"
#include "gui/zunt/mixins/window.h"
#include "gui/zunt/themes/theme.h"

using namespace vexo::zunt;

// The theme can be neither copied nor moved, so it is made in place.
struct DarkTheme {
  explicit DarkTheme(Driver& driver) : theme(CreateTheme(driver)) {}
  Theme theme;
};

int main(int argc, char** argv) {
  // The first start's main window.
  const Size size = argc == 3 ? Size{std::atoi(argv[1]), std::atoi(argv[2])} : Size{530, 400};
  gl::Driver driver;
  std::optional<DarkTheme> dark;
  WindowPtr window;
  driver.Run([&](Driver& gui) {
    dark.emplace(gui);
    window = dark->theme.CreateWindow(size.W, size.H, "empty");
    window->OnClose([&gui] { gui.Terminate(); });
  });
  window.reset();
}

#include "support/screen/screen.h"

// Before X11, whose macros such as None would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <memory>

#include "libs/funcs/files.h"
#include "libs/funcs/numbers.h"
#include "libs/funcs/text.h"
#include "platform/result.h"
#include "support/wait.h"

namespace vexo::test {
namespace {

// Each use has a connection of its own, so any thread may look at the screen.
auto Connect() {
  std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (!display) Panic("cannot reach the X server");
  return display;
}

void Run(const Stringlist& command) {
  const Finished finished = RunProgram(command);
  if (finished.status != 0) Panic(Join(command, " ") + " failed: " + finished.output);
}

}  // namespace

Screen::Screen(ScreenOptions options)
    : options_(options),
      // The server picks a free display and writes its number once it takes connections.
      server_({"sh", "-c",
               fmt::format("exec Xvfb -displayfd 3 -screen 0 {}x{}x24 -nolisten tcp -noreset "
                           "3>display",
                           options.width, options.height)},
              {.folder = folder_.Path(), .output = folder_.Path("log")}) {
  XInitThreads();
  const auto is_ready = [&] { return folder_.Read("display").ends_with('\n'); };
  if (!WaitUntil([&] { return is_ready() || !server_.IsRunning(); }) || !is_ready()) {
    Panic("Xvfb did not start: " + folder_.Read("log"));
  }
  if (const char* display = std::getenv("DISPLAY")) previous_display_ = display;
  setenv("DISPLAY", (":" + Trim(folder_.Read("display"))).c_str(), 1);

  if (options.window_manager) {
    window_manager_.emplace(
        Stringlist{"openbox", "--sm-disable", "--startup", "touch managed"},
        ProcessOptions{.folder = folder_.Path(), .environment = {"HOME=" + folder_.Path()}});
    if (!WaitUntil([&] { return Exist(folder_.Path("managed")); })) Panic("openbox did not start");
  }
}

Screen::~Screen() {
  if (previous_display_) {
    setenv("DISPLAY", previous_display_->c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

std::optional<Screen::WindowId> Screen::FindWindow(const std::string& title) const {
  const Finished found =
      RunProgram({"xdotool", "search", "--onlyvisible", "--limit", "1", "--name", title});
  if (found.status != 0) return std::nullopt;
  return StrToUint64(SplitLines(found.output).back());
}

Screen::WindowId Screen::WaitForWindow(const std::string& title) const {
  std::optional<WindowId> window;
  if (!WaitUntil([&] { return (window = FindWindow(title)).has_value(); })) {
    Panic("no window shows with the title " + title);
  }
  return *window;
}

Screen::WindowId Screen::OpenWindow(const std::string& title,
                                    const std::function<void()>& open) const {
  const Screenshot beneath = Capture();
  open();
  const WindowId window = WaitForWindow(title);
  WaitUntilDrawn(window, beneath);
  return window;
}

Area Screen::AreaOf(WindowId window) const {
  const auto display = Connect();
  XWindowAttributes attributes;
  XGetWindowAttributes(display.get(), window, &attributes);
  Area area{.width = attributes.width, .height = attributes.height};
  Window child;
  XTranslateCoordinates(display.get(), window, attributes.root, 0, 0, &area.x, &area.y, &child);
  return area;
}

Screenshot Screen::Capture() const { return Capture(Area{0, 0, options_.width, options_.height}); }

Screenshot Screen::Capture(WindowId window) const { return Capture(AreaOf(window)); }

// What lies off the screen reads as black.
Screenshot Screen::Capture(Area area) const {
  Screenshot shot{area.width, area.height, std::vector<uint8_t>(3 * area.width * area.height)};
  const int left = std::max(area.x, 0), top = std::max(area.y, 0);
  const int width = std::min(area.x + area.width, options_.width) - left;
  const int height = std::min(area.y + area.height, options_.height) - top;
  if (width <= 0 || height <= 0) return shot;

  const auto display = Connect();
  XImage* image = XGetImage(display.get(), DefaultRootWindow(display.get()), left, top, width,
                            height, AllPlanes, ZPixmap);
  for (int y = 0; y < height; ++y) {
    uint8_t* out = &shot.rgb[3 * ((top - area.y + y) * area.width + left - area.x)];
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      for (const int shift : {16, 8, 0}) *out++ = static_cast<uint8_t>(pixel >> shift);
    }
  }
  XDestroyImage(image);
  return shot;
}

void Screen::MoveTo(WindowId window, int x, int y) const {
  const Area area = AreaOf(window);
  Xdotool(fmt::format("mousemove {} {}", area.x + x, area.y + y));
}

void Screen::Click(WindowId window, int x, int y, Button button, int times) const {
  MoveTo(window, x, y);
  Xdotool(fmt::format("click --repeat {} --delay 1 {}", times, static_cast<int>(button)));
}

void Screen::ClickAndWaitForFrame(WindowId window, int x, int y, std::pair<int, int> watch) const {
  const Area shown = AreaOf(window);
  const Area around{shown.x + watch.first - 30, shown.y + watch.second - 8, 60, 16};
  const Screenshot before = Capture(around);
  Click(window, x, y);
  if (!WaitUntil([&] { return !(Capture(around) == before); })) {
    ADD_FAILURE() << "the click at " << x << ", " << y << " changed nothing around " << watch.first
                  << ", " << watch.second;
  }
}

// A window shows what lay beneath it until its first frame, and the windows beneath may go on
// moving there. Its first frame paints all of its edge, mostly in colours that were not there.
void Screen::WaitUntilDrawn(WindowId window, const Screenshot& beneath) const {
  const bool drawn = WaitUntil([&] {
    const Area area = AreaOf(window);
    const Screenshot shot = Capture(area);
    int edge = 0, changed = 0;
    const auto look = [&](int x, int y) {
      const int screen_x = area.x + x, screen_y = area.y + y;
      if (screen_x < 0 || screen_y < 0 || screen_x >= beneath.width || screen_y >= beneath.height)
        return;
      changed += !(shot.At(x, y) == beneath.At(screen_x, screen_y));
      ++edge;
    };
    for (int x = 0; x < area.width; ++x) {
      look(x, 0);
      look(x, area.height - 1);
    }
    for (int y = 1; y + 1 < area.height; ++y) {
      look(0, y);
      look(area.width - 1, y);
    }
    return 2 * changed > edge;
  });
  if (!drawn) Panic("the window never drew a frame");
}

void Screen::Drag(WindowId window, int from_x, int from_y, int to_x, int to_y) const {
  MoveTo(window, from_x, from_y);
  Xdotool("mousedown 1");
  MoveTo(window, (from_x + to_x) / 2, (from_y + to_y) / 2);
  MoveTo(window, to_x, to_y);
  Xdotool("mouseup 1");
}

void Screen::Press(const std::string& key) const { Run({"xdotool", "key", key}); }

void Screen::Type(const std::string& text) const { Run({"xdotool", "type", "--", text}); }

void Screen::Resize(WindowId window, int width, int height) const {
  Xdotool(fmt::format("windowsize {} {} {}", window, width, height));
}

void Screen::RequestClose(WindowId window) const {
  const auto display = Connect();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = XInternAtom(display.get(), "WM_DELETE_WINDOW", False);
  XSendEvent(display.get(), window, False, NoEventMask, &event);
}

void Screen::Xdotool(const std::string& words) const { Run(Split("xdotool " + words, " ")); }

}  // namespace vexo::test

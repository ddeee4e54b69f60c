#include <gmock/gmock.h>

#include <cstdlib>

#include "support/config/program_rig.h"
#include "support/screen/live_gui.h"
#include "support/wait.h"
#include "vexo/config/config_window.h"

namespace vexo::app::config {
namespace {

using test::Area;
using test::Pixel;
using test::Screenshot;

/// The program behind the window, on the real GUI runtime.
struct LiveProgram {
  LiveProgram(test::LiveGui& gui, double scale)
      : parts{gui.Driver(), gui.Theme(), clock, settings,  store,       logs,  keys,         jobs,
              events,       engine,      cells, sndSignal, main_window, scale, device_tables} {
    cells.BLOCKSETUP = false;
  }

  test::TempDir dir;
  test::ManualClock clock;
  core::Logs logs{dir.Path(), clock};
  core::Keys keys{dir.Path(), logs};
  core::SettingsStore store{dir.Path(), logs, keys};
  core::SettingsClass settings = store.LoadConfig();
  core::JobStore jobs{settings.JobDir, keys, logs};
  core::EventRegistry events;
  AppCells cells;
  core::SndSignal sndSignal;
  test::RecordedMainWindow main_window;
  DeviceTables device_tables;
  core::Engine engine{clock, logs, jobs, events};
  ProgramParts parts;
};

struct Shown {
  Book book;
  int index;
  std::string name;
};

/// Every page, in the order in which a user who clicks through the tabs sees them.
std::vector<Shown> EveryPage() {
  std::vector<Shown> pages;
  for (int main = 0; main < kTabCounts[0]; ++main) {
    if (main == kProcessingTab || main == kPlayerTab) {
      const Book book = main == kProcessingTab ? Book::kProcessing : Book::kPlayer;
      const int count = kTabCounts[static_cast<int>(book)];
      for (int index = 0; index < count; ++index) {
        pages.push_back(
            {book, index,
             (main == kProcessingTab ? "processing-" : "player-") + std::to_string(index)});
      }
    } else {
      pages.push_back({Book::kMain, main, "main-" + std::to_string(main)});
    }
  }
  return pages;
}

// Set VEXO_SCREENSHOTS to a folder to keep the pictures.
TEST(ConfigWindowOnScreen, EveryPageShowsUnderItsTabWithTheCloseButton) {
  for (const double scale : {1.0, 2.0}) {
    const LayoutUnits units(scale);
    test::LiveGui gui({.width = units.width + 100, .height = units.height + 100});
    LiveProgram program(gui, scale);
    program.settings.SubwinPosition = {10, 10};
    for (int entry = 1; entry <= 40; ++entry) {
      program.logs.WriteLog(
          fmt::format("[engine] entry {} of a long log, which the display wraps "
                      "at its right edge once the line is long enough",
                      entry));
    }
    std::optional<ConfigWindow> window;
    gui.OnUi([&] { window.emplace(program.parts, nullptr); });
    const auto id = gui.screen.WaitForWindow("Vexo Config");

    const Area close_button{units.width / 2 - 7 * units.space5, units.height - 3 * units.space10,
                            7 * units.space10, units.ctrlHeight};
    Screenshot previous;
    for (const Shown& page : EveryPage()) {
      gui.OnUi([&] {
        if (page.book != Book::kMain) {
          window->Notebook(Book::kMain)
              .SelectPage(page.book == Book::kProcessing ? kProcessingTab : kPlayerTab);
        }
        window->Notebook(page.book).SelectPage(page.index);
      });
      // The page has come once the picture changes, holds still and shows the close button.
      const auto shows_close_button = [&](const Screenshot& shot) {
        const Pixel background = shot.At(units.space5, units.height - units.space5);
        return shot.Count(background, close_button, 8) < close_button.width * close_button.height;
      };
      Screenshot shot;
      ASSERT_TRUE(test::WaitUntil([&] {
        shot = gui.screen.Capture(id);
        if (shot.width != units.width || shot == previous || !shows_close_button(shot)) {
          return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return gui.screen.Capture(id) == shot;
      })) << page.name
          << " at " << scale;
      if (const char* folder = std::getenv("VEXO_SCREENSHOTS")) {
        shot.SavePng(fmt::format("{}/{}-x{}.png", folder, page.name, scale));
      }
      previous = shot;
    }
    gui.OnUi([&] { window->ShowMessage2("Warning", "No job selected"); });
    ASSERT_TRUE(test::WaitUntil([&] { return gui.screen.Capture(id) != previous; }));
    if (const char* folder = std::getenv("VEXO_SCREENSHOTS")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      gui.screen.Capture(id).SavePng(fmt::format("{}/message-x{}.png", folder, scale));
    }
    gui.OnUi([&] { window.reset(); });
  }
}

}  // namespace
}  // namespace vexo::app::config

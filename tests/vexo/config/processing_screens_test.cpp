#include <gmock/gmock.h>

#include <cstdlib>

#include "gui/tovu/static_box.h"
#include "processing_window.h"
#include "support/config/program_rig.h"
#include "support/manual_clock.h"
#include "support/screen/live_gui.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace vexo::test {
namespace {

using namespace zunt;
using Page = ProcessingWindow::PageIndex;

/// The program behind a configuration window in the real GUI, on a private screen.
struct LiveProgram {
  LiveGui gui{{.width = 2100, .height = 1300}};
  TempDir dir;
  ManualClock clock;
  core::Logs logs{dir.Path(), clock};
  core::Keys keys{dir.Path(), logs};
  core::SettingsStore store{dir.Path(), logs, keys};
  core::SettingsClass settings = store.LoadConfig();
  core::JobStore jobs{settings.JobDir, keys, logs};
  core::EventRegistry events;
  app::AppCells cells;
  core::SndSignal sndSignal;
  RecordedMainWindow main_window;
  core::Engine engine{clock, logs, jobs, events};
  app::ProgramParts parts{gui.Driver(), gui.Theme(), clock,  settings, store,     logs,        keys,
                          jobs,         events,      engine, cells,    sndSignal, main_window, 1.0};
};

// Where VEXO_SCREENSHOTS names a folder, the pages are left there as pictures to look at.
TEST(ProcessingScreens, EveryBoxOfEveryPageShowsItsLabelInTheCaptionColour) {
  constexpr Pixel kCaptionBlue{43, 173, 217};
  const char* folder = std::getenv("VEXO_SCREENSHOTS");
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    LiveProgram program;
    auto config =
        program.gui.OnUi([&] { return std::make_unique<ProcessingWindow>(program.parts, scale); });
    const auto window = program.gui.screen.WaitForWindow("Vexo Config");
    for (Page page :
         {Page::kPreprocessing, Page::kLeveler, Page::kCompressor, Page::kPostprocessing}) {
      const std::vector<Rect> labels = program.gui.OnUi([&] {
        config->Show(page);
        std::vector<Rect> strips;
        for (Control* control : config->Controls(page)) {
          if (control->CtrlType() == "STATICBOX") {
            const Rect box = control->Bounds();
            strips.push_back({box.Min, {box.Max.X, box.Min.Y + config->Units().fontHeight}});
          }
        }
        return strips;
      });
      const auto labelled = [&](const Screenshot& shot, Rect strip) {
        return shot.Count(kCaptionBlue, {strip.Min.X, strip.Min.Y, strip.W(), strip.H()}, 40) >= 5;
      };
      Screenshot shot;
      EXPECT_TRUE(WaitUntil(
          [&] {
            shot = program.gui.screen.Capture(window);
            return std::ranges::all_of(labels, [&](Rect strip) { return labelled(shot, strip); });
          },
          std::chrono::seconds(10)))
          << "page " << page;
      if (folder) shot.SavePng(fmt::format("{}/processing-{}-x{}.png", folder, page, scale));
    }
    program.gui.OnUi([&] { config.reset(); });
  }
}

}  // namespace
}  // namespace vexo::test

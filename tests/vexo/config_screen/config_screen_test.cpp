#include <gmock/gmock.h>

#include "support/config/program_rig.h"
#include "support/screen/live_gui.h"
#include "support/wait.h"
#include "vexo/config/config_window.h"

namespace vexo::app::config {
namespace {

using test::Area;
using test::Pixel;
using test::Screenshot;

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

/// Waits until the window's picture has changed from `previous` and holds still, and keeps it.
Screenshot Settled(test::LiveGui& gui, test::Screen::WindowId id, const Screenshot& previous,
                   const std::string& name) {
  Screenshot shot;
  EXPECT_TRUE(test::WaitUntil([&] {
    shot = gui.screen.Capture(id);
    if (shot == previous) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return gui.screen.Capture(id) == shot;
  })) << name;
  shot.SaveForViewing(name);
  return shot;
}

// Set VEXO_SCREENSHOTS to a folder to keep the pictures.
TEST(ConfigWindowOnScreen, EveryPageShowsUnderItsTabWithTheCloseButton) {
  for (const double scale : {1.0, 2.0}) {
    const LayoutUnits units(scale);
    test::LiveGui gui({.width = units.width + 100, .height = units.height + 100});
    test::StationProgram program(gui.Driver(), gui.Theme(), scale);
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
      shot.SaveForViewing(fmt::format("{}-x{}", page.name, scale));
      previous = shot;
    }
    gui.OnUi([&] { window->ShowMessage2("Warning", "No job selected"); });
    Settled(gui, id, previous, fmt::format("message-x{}", scale));
    gui.OnUi([&] { window.reset(); });
  }
}

// The player pages' origin in the window, under both tab bars, at scale 1.
constexpr int kPlayerPageTop = 60;

class DownloadsOnScreen : public testing::TestWithParam<double> {};

TEST_P(DownloadsOnScreen, TheViewsAndTheHistoryShowTheirData) {
  const double scale = GetParam();
  const LayoutUnits units(scale);
  test::LiveGui gui({.width = units.width + 100, .height = units.height + 100});
  test::StationProgram program(gui.Driver(), gui.Theme(), scale);
  program.settings.SubwinPosition = {10, 10};
  program.settings.LastOpenTab = {kPlayerTab, 0, 4};
  program.settings.DlMailError = true;
  program.settings.DownloadTo = {"studio@example.org", "engineer@example.org"};
  program.settings.DownloadSubject = "download failed";
  program.settings.DownloadMessage = "A download of the news failed.\nPlease look at the job.";
  core::JobData news = {.Type = "HTTP",
                        .Name = "news",
                        .Address = "https://example.org/news/latest.mp3",
                        .Username = "radio",
                        .Password = "secret",
                        .Active = true,
                        .Authorize = true,
                        .Time = 5,
                        .TrgDir = "/home/radio/Vexo/Audio/Messages"};
  for (int day = 0; day < 5; ++day) {
    for (int hour = 6; hour < 20; ++hour) news.Weekdata[day][hour] = "x";
  }
  ASSERT_TRUE(program.jobs.SaveJob(news));
  core::JobData traffic = {.Type = "SFTP",
                           .Name = "traffic",
                           .Address = "sftp.example.org",
                           .Port = "22",
                           .Username = "radio",
                           .Time = 30,
                           .Filename = "traffic.wav",
                           .SrcDir = "/outgoing/",
                           .Certfile = "/home/radio/.ssh/id_rsa"};
  ASSERT_TRUE(program.jobs.SaveJob(traffic));
  core::JobData jingles = {.Type = "LOCAL",
                           .Name = "jingles",
                           .Active = true,
                           .Time = 45,
                           .Filename = "station.wav",
                           .SrcDir = "/mnt/share/jingles/",
                           .DeleteAfter = true};
  ASSERT_TRUE(program.jobs.SaveJob(jingles));
  program.dir.Write("Format/playedtracks.lst",
                    "Ann Lee - Morning Light;2105;28800;music;Music/A;x;1772611200\r\n"
                    "Station - Top of the hour;80;29000;jingle;Jingles;x;1772611400\r\n"
                    "News - Eight o'clock;1800;29100;msg;Messages/news;x;1772611500\r\n");

  std::optional<ConfigWindow> window;
  gui.OnUi([&] { window.emplace(program.parts, nullptr); });
  const auto id = gui.screen.WaitForWindow("Vexo Config");
  const auto page_click = [&](int x, int y,
                              test::Screen::Button button = test::Screen::Button::kLeft) {
    gui.screen.Click(id, x, kPlayerPageTop + y, button);
  };
  // The list's heading keeps its height at every scale.
  const auto row_click = [&](int row) {
    gui.screen.Click(id, units.Scaled(40), units.Scaled(kPlayerPageTop + 10 + 20 * row + 10) + 30);
  };
  const auto name = [&](std::string_view what) { return fmt::format("{}-x{}", what, scale); };
  Screenshot shot = Settled(gui, id, {}, name("downloads-list"));
  row_click(0);
  shot = Settled(gui, id, shot, name("downloads-common"));
  // The views and pop-ups once: the screen's clicks miss at scale 2, where the pages are only
  // looked at.
  if (scale == 1) {
    page_click(240, 59);  // "source"
    shot = Settled(gui, id, shot, name("downloads-source-http"));
    row_click(1);  // The SFTP job.
    shot = Settled(gui, id, shot, name("downloads-source-sftp"));
    row_click(2);  // The local job.
    shot = Settled(gui, id, shot, name("downloads-source-local"));
    page_click(240, 89);  // "email"
    shot = Settled(gui, id, shot, name("downloads-email"));
    page_click(60, 300, test::Screen::Button::kRight);
    shot = Settled(gui, id, shot, name("downloads-menu"));
    page_click(700, 400);  // Outside: the menu goes.
    shot = Settled(gui, id, shot, name("downloads-menu-gone"));
    page_click(40, 524);  // "new"
    shot = Settled(gui, id, shot, name("downloads-new"));
    page_click(635, 152);  // Its cross.
    shot = Settled(gui, id, shot, name("downloads-new-gone"));
  }

  gui.OnUi([&] { window->Notebook(Book::kPlayer).SelectPage(5); });
  shot = Settled(gui, id, shot, name("history"));
  if (scale == 1) {
    page_click(203, 21);  // The calendar.
    shot = Settled(gui, id, shot, name("history-picker"));
    page_click(140, 188);  // March 4.
    shot = Settled(gui, id, shot, name("history-picked"));
    page_click(267, 21);
    gui.screen.Type("8");
    page_click(325, 21);
    gui.screen.Type("8");
    page_click(390, 21);  // "show"
    shot = Settled(gui, id, shot, name("history-rows"));
  }
  gui.OnUi([&] { window.reset(); });
}

INSTANTIATE_TEST_SUITE_P(AtScale, DownloadsOnScreen, testing::Values(1.0, 2.0));

}  // namespace
}  // namespace vexo::app::config

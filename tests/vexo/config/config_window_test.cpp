#include "vexo/config/config_window.h"

#include <gmock/gmock.h>

#include <fmt/ranges.h>

#include <filesystem>
#include <thread>

#include "gui/tovu/message_box.h"
#include "libs/funcs/files.h"
#include "support/config/program_rig.h"

namespace vexo::app::config {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using namespace zunt;

/// What the spy pages were asked, in order: "tab:duty".
std::vector<std::string> asked;

/// A page that records the frame's calls, and leaves what its notebook's table says it should.
class SpyPage final : public ConfigPage {
 public:
  SpyPage(ConfigFrame& frame, tovu::NotebookPage& /*page*/, std::string_view tab)
      : frame_(frame), tab_(tab) {}

  void ShowSettings() override { Record("show"); }
  void Refresh() override { Record("refresh"); }
  void Flush(FlushMoment moment) override {
    constexpr std::string_view kMoments[] = {"main", "player", "close"};
    Record("flush " + std::string(kMoments[static_cast<int>(moment)]));
    // The containers page commits a typed name at a flush; the frame must hand it over after.
    if (tab_ == "containers") frame_.Program().cells.CONTAINERCHANGED = true;
    if (tab_ == "downloads" && moment == FlushMoment::kClose) {
      frame_.Program().settings.DownloadMessage = "flushed before the save";
    }
  }
  void ShowClipLevel(int64_t level) override {
    if (tab_ == "preprocessing") Record("clip " + std::to_string(level));
  }
  void DrawPlot() override {
    if (tab_ == "equalizer") Record("plot");
  }

 private:
  void Record(const std::string& duty) { asked.push_back(tab_ + ":" + duty); }

  ConfigFrame& frame_;
  std::string tab_;
};

/// How many spies have been made; every window makes all of them, in build order.
size_t made = 0;

std::unique_ptr<ConfigPage> MakeSpy(ConfigFrame& frame, tovu::NotebookPage& page) {
  const PageMaker& maker = PageMakers()[made++ % PageMakers().size()];
  const bool player_setup = maker.book == Book::kPlayer && maker.tab == "setup";
  return std::make_unique<SpyPage>(frame, page, player_setup ? "player setup" : maker.tab);
}

// The real table, with spies in place of the pages.
const std::vector<PageMaker> kSpies = [] {
  std::vector<PageMaker> spies(PageMakers().begin(), PageMakers().end());
  for (PageMaker& spy : spies) spy.make = &MakeSpy;
  return spies;
}();

/// The program with a configuration window to open, and the user at it once it is open.
class ConfigWindowTest : public testing::Test, public test::ProgramRig {
 protected:
  ConfigWindowTest() {
    asked.clear();
    made = 0;
  }

  /// Opens the window with spy pages.
  ConfigWindow& Open() {
    window_.emplace(
        parts, [this] { window_closed = true; }, kSpies);
    user.emplace(driver);
    driver.Run();
    return *window_;
  }
  test::GuiUser& User() { return *user; }
  std::vector<std::string> Asked() { return std::exchange(asked, {}); }

  std::optional<ConfigWindow> window_;
  std::optional<test::GuiUser> user;
  bool window_closed = false;
};

TEST_F(ConfigWindowTest, ShowsEveryTabInDisplayOrder) {
  const ConfigWindow& window = Open();
  const auto names = [](const tovu::Notebook2& book) {
    std::vector<std::string> tabs;
    for (const tovu::Tab& tab : book.GetPages()) tabs.push_back(tab.Name);
    return tabs;
  };
  EXPECT_THAT(names(window.Notebook(Book::kMain)),
              ElementsAre("processing", "fm", "am", "equalizer", "preset", "setup", "player",
                          "test signal", "log", "credits"));
  EXPECT_THAT(names(window.Notebook(Book::kProcessing)),
              ElementsAre("preprocessing", "leveler", "compressor", "post-processing"));
  EXPECT_THAT(names(window.Notebook(Book::kPlayer)),
              ElementsAre("setup", "formats", "containers", "messages", "downloads", "history"));
}

TEST_F(ConfigWindowTest, TabsAndCloseStandWhereTheOperatorClicks) {
  ConfigWindow& window = Open();
  const tovu::Notebook2& main = window.Notebook(Book::kMain);
  for (const auto& [x, tab] : {std::pair(102, "fm"),
                               {154, "am"},
                               {210, "equalizer"},
                               {434, "test signal"},
                               {497, "log"},
                               {549, "credits"},
                               {37, "processing"}}) {
    User().Click({x, 18});
    User().Wait(600);
    EXPECT_EQ(main.ActivePageString(), tab) << "x = " << x;
  }
  const tovu::Notebook2& processing = window.Notebook(Book::kProcessing);
  for (const auto& [x, tab] : {std::pair(117, "leveler"),
                               {182, "compressor"},
                               {269, "post-processing"},
                               {44, "preprocessing"}}) {
    User().Click({x, 48});
    User().Wait(600);
    EXPECT_EQ(processing.ActivePageString(), tab) << "x = " << x;
  }
  User().Click({501, 584});
  driver.Run();
  EXPECT_TRUE(window_closed);
}

TEST_F(ConfigWindowTest, OpensOneWindowAndWritesTheBuiltInPresets) {
  settings.SubwinPosition = {3, 400};
  ConfigWindowHolder holder(parts);
  ASSERT_TRUE(holder.Open());
  EXPECT_FALSE(holder.Open()) << "a second press opens none";
  ASSERT_EQ(driver.viewports.size(), 2u);
  const test::HeadlessViewport& viewport = *driver.viewports.back();
  EXPECT_EQ(viewport.title, "Vexo Config");
  EXPECT_EQ(viewport.size, (Size{1000, 600}));
  EXPECT_EQ(viewport.flags, WINDOW_NO_RESIZE | WINDOW_HIDE);
  EXPECT_EQ(viewport.position, (Point{10, 400}));
  EXPECT_TRUE(viewport.shown);
  EXPECT_TRUE(cells.BLOCKSETUP);
  EXPECT_TRUE(cells.blockShutdown);

  int presets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path() + "/Settings")) {
    presets += entry.path().extension() == ".set";
  }
  EXPECT_EQ(presets, 14);
}

TEST_F(ConfigWindowTest, WithoutItsFontTheWindowWarnsAndOpensAllTheSame) {
  driver.missing_font = BuiltinFont::DefaultFont;
  testing::internal::CaptureStdout();
  const ConfigWindow& window = Open();
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_THAT(printed, testing::HasSubstr("Warning: Failed to load setup font - "));
  EXPECT_THAT(logs.ReadLog(), testing::HasSubstr("Warning: Failed to load setup font - "));
  EXPECT_EQ(window.SetupFont(), theme.DefaultFont());
  EXPECT_TRUE(User().FindText("close"));
}

TEST_F(ConfigWindowTest, RefusesWhileTheSetupIsBlocked) {
  cells.BLOCKSETUP = true;
  ConfigWindowHolder holder(parts);
  EXPECT_FALSE(holder.Open());
  EXPECT_EQ(driver.viewports.size(), 1u);
}

TEST(ConfigWindowPlacement, CentresAnUnsetPositionAndKeepsClearOfTheEdges) {
  struct Case {
    Point saved;
    double scale;
    Point expected;
  };
  const Case cases[] = {
      {{-100, -100}, 1, {460, 230}},  // Never placed.
      {{3, 400}, 1, {10, 400}},
      {{-10, -10}, 1, {10, 10}},  // Within the margin: raised, not centred.
      {{-11, 500}, 1, {460, 230}},
      {{-100, -100}, 2, {20, 20}},  // Larger than the monitor: raised.
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConfigWindow::Placement(c.saved, {1920, 1080}, LayoutUnits(c.scale)), c.expected)
        << c.saved.X << ", " << c.saved.Y << " at " << c.scale;
  }
}

TEST_F(ConfigWindowTest, OpensOnThePagesLastShown) {
  struct Case {
    std::array<int64_t, 3> last_open;
    std::string main, processing, player;
    bool clip_ticks;
    std::array<int64_t, 3> kept;
  };
  const Case cases[] = {
      {{0, 0, 2}, "processing", "preprocessing", "setup", true, {0, 0, 2}},
      {{0, 2, 0}, "processing", "compressor", "setup", false, {0, 2, 0}},
      {{6, 1, 3}, "player", "preprocessing", "messages", false, {6, 1, 3}},
      {{4, 3, 0}, "preset", "preprocessing", "setup", false, {4, 3, 0}},
      // Hand-edited: each entry out of its notebook opens the first page.
      {{12, -1, 6}, "processing", "preprocessing", "setup", true, {0, 0, 0}},
      {{6, 4, -3}, "player", "preprocessing", "setup", false, {6, 0, 0}},
  };
  for (const Case& c : cases) {
    settings.LastOpenTab = c.last_open;
    ConfigWindow window(parts, {}, kSpies);
    const std::string label = fmt::format("lastopen {}", fmt::join(c.last_open, ";"));
    EXPECT_EQ(window.Notebook(Book::kMain).ActivePageString(), c.main) << label;
    EXPECT_EQ(window.Notebook(Book::kProcessing).ActivePageString(), c.processing) << label;
    EXPECT_EQ(window.Notebook(Book::kPlayer).ActivePageString(), c.player) << label;
    EXPECT_EQ(cells.showCliptick, c.clip_ticks) << label;
    EXPECT_EQ(cells.nbpage, c.main) << label;
    EXPECT_EQ(settings.LastOpenTab, c.kept) << label;
    const std::string spied = c.player == "setup" ? "player setup" : c.player;
    EXPECT_THAT(Asked(), testing::Contains(spied + ":refresh")) << label;
  }
}

TEST_F(ConfigWindowTest, APageChangeHandsOverThePendingEditsThenSaves) {
  settings.LastOpenTab = {1, 2, 4};
  Open();
  Asked();

  // The engine serves "formatchange" and "reloadContainers"; the flags show that they went.
  cells.FORMATCHANGED = true;
  window_->Notebook(Book::kMain).SelectPage(3);
  EXPECT_FALSE(cells.FORMATCHANGED);
  EXPECT_FALSE(cells.CONTAINERCHANGED) << "handed over after the containers page's flush";
  EXPECT_EQ(cells.nbpage, "equalizer");
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), testing::HasSubstr("lastopen=:=1;2;4"))
      << "saved before it moves";
  EXPECT_EQ(settings.LastOpenTab[0], 3);
  EXPECT_THAT(Asked(), testing::Contains("messages:flush main"));

  // "player": its notebook's change runs once, and the page shown is refreshed twice.
  window_->Notebook(Book::kMain).SelectPage(kPlayerTab);
  const std::vector<std::string> player = Asked();
  EXPECT_EQ(std::ranges::count(player, "messages:flush player"), 1);
  EXPECT_EQ(std::ranges::count(player, "downloads:refresh"), 2);
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), testing::HasSubstr("lastopen=:=6;2;4"));

  window_->Notebook(Book::kPlayer).SelectPage(1);
  EXPECT_THAT(Asked(), testing::IsSupersetOf({"messages:flush player", "formats:refresh"}));
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), testing::HasSubstr("lastopen=:=6;2;1"));

  window_->Notebook(Book::kMain).SelectPage(kProcessingTab);
  EXPECT_EQ(window_->Notebook(Book::kProcessing).ActivePageString(), "compressor");
  EXPECT_FALSE(cells.showCliptick);
  window_->Notebook(Book::kProcessing).SelectPage(0);
  EXPECT_TRUE(cells.showCliptick);
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), testing::HasSubstr("lastopen=:=0;0;1"));
}

TEST_F(ConfigWindowTest, ClosingByEitherControlFlushesSavesAndDropsTheWindowOnce) {
  for (const bool by_button : {true, false}) {
    ConfigWindowHolder holder(parts);
    ASSERT_TRUE(holder.Open());
    test::GuiUser at_window(driver);
    const std::shared_ptr<test::HeadlessViewport> viewport = driver.viewports.back();
    driver.Run();
    if (by_button) {
      at_window.Click({501, 584});
    } else {
      viewport->Close();
    }
    driver.Run();
    EXPECT_EQ(holder.Window(), nullptr);
    EXPECT_TRUE(viewport->destroyed);
    EXPECT_FALSE(cells.BLOCKSETUP || cells.blockShutdown);
    EXPECT_EQ(cells.nbpage, "");
    EXPECT_THAT(dir.Read("Settings/vexo.ini"), testing::HasSubstr("subwinpointx=:=460"));
    ASSERT_TRUE(holder.Open()) << "a closed window opens again";
    holder.Window()->GetWindow().Close();
    driver.Run();
  }
}

TEST_F(ConfigWindowTest, TheCloseStepsRunInOrder) {
  bool restored = false;
  events.restorewindow.Register([&] { restored = true; });
  Open();
  Asked();
  User().Click({501, 584});
  driver.Run();
  EXPECT_TRUE(restored);
  EXPECT_TRUE(window_closed);
  EXPECT_THAT(Asked(), testing::Contains("downloads:flush close"));
  EXPECT_FALSE(cells.CONTAINERCHANGED);
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), testing::HasSubstr("flushed before the save"));
}

TEST_F(ConfigWindowTest, TheClipMeterFallsWhileShownAndHoldsOtherwise) {
  settings.LastOpenTab = {0, 0, 0};
  Open();
  const auto clips = [this] {
    std::vector<std::string> shown;
    for (const std::string& duty : Asked()) {
      if (duty.starts_with("preprocessing:clip")) shown.push_back(duty.substr(19));
    }
    return shown;
  };
  cells.CLIPDATA = 6;
  events.preshigh.Fire(14);
  events.preshigh.Fire(3);  // Lower: changes nothing.
  User().Wait(400);
  EXPECT_THAT(clips(), ElementsAre("13", "12"));

  window_->Notebook(Book::kMain).SelectPage(1);
  User().Wait(1000);
  EXPECT_EQ(cells.CLIPDATA, 12) << "held while hidden";
  window_->Notebook(Book::kMain).SelectPage(0);
  User().Wait(12 * 200 + 400);
  const std::vector<std::string> falling = clips();
  ASSERT_EQ(falling.size(), 14u);
  EXPECT_EQ(falling[11], "0");
  EXPECT_EQ(falling.back(), "0");

  cells.CLIPDATA = 5;
  User().Click({501, 584});
  User().Wait(1000);
  EXPECT_EQ(cells.CLIPDATA, 5) << "a closed window lowers nothing";
}

TEST_F(ConfigWindowTest, ShowsSettingsPageByPageInTheOrderOfTheirControlsThenThePlot) {
  Open();
  Asked();
  window_->ApplySettingsToControls();
  std::vector<std::string> expected = {"preprocessing:show",   "leveler:show", "compressor:show",
                                       "post-processing:show", "am:show",      "equalizer:show",
                                       "player setup:show"};
  for (const std::string tab : {"fm", "preset", "setup", "formats", "containers", "messages",
                                "history", "downloads", "log", "test signal", "credits"}) {
    expected.push_back(tab + ":show");
  }
  expected.push_back("equalizer:plot");
  EXPECT_THAT(Asked(), ElementsAreArray(expected));
  EXPECT_THAT(TakeSentKeys(), testing::IsEmpty());
}

TEST_F(ConfigWindowTest, WorkPostedToTheWindowRunsOnlyWhileItIsOpen) {
  ConfigWindow& window = Open();
  int ran = 0;
  std::thread([&] { EXPECT_TRUE(window.Post([&] { ++ran; })); }).join();
  driver.Run();
  EXPECT_EQ(ran, 1);

  window.GetWindow().Close();  // Its close event comes before the task's turn.
  window.Post([&] { ++ran; });
  driver.Run();
  EXPECT_TRUE(window_closed);
  EXPECT_EQ(ran, 1);
}

TEST_F(ConfigWindowTest, AMessageBoxIsCentredInYellowAndGoesWithItsButton) {
  for (const double scale : {1.0, 1.5}) {
    parts.scale = scale;
    ConfigWindow& window = Open();
    test::GuiUser at_window(driver);
    window.ShowMessage2("Warning", "No job selected");
    driver.Run();
    tovu::MessageBox* box = nullptr;
    for (Control* control : window.GetWindow().Children()) {
      if (auto* found = dynamic_cast<tovu::MessageBox*>(control)) box = found;
    }
    ASSERT_NE(box, nullptr);
    const Size size = scale == 1 ? Size{500, 230} : Size{750, 345};
    EXPECT_EQ(box->GetSize(), size);
    EXPECT_EQ(box->Position(),
              (Point{(window.Units().width - size.W) / 2, (window.Units().height - size.H) / 2}));
    const std::vector<test::Drawn> drawn = at_window.Drawing();
    const auto title = std::ranges::find_if(
        drawn, [](const test::Drawn& text) { return text.text.starts_with("W a r n i n g"); });
    ASSERT_NE(title, drawn.end());
    EXPECT_EQ(title->color, Yellow85);
    at_window.ClickText("close");
    driver.Run();
    EXPECT_FALSE(at_window.FindText("No job selected"));

    window.ShowMessageSized("message", "in use", {40, 30});
    driver.Run();
    for (Control* control : window.GetWindow().Children()) {
      if (auto* found = dynamic_cast<tovu::MessageBox*>(control)) box = found;
    }
    EXPECT_EQ(box->GetSize(), (Size{40 * window.Units().space10, 30 * window.Units().space10}));
    window_.reset();
    driver.Run();
  }
}

int ThreadCount() {
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

TEST_F(ConfigWindowTest, FiftyOpeningsLeaveNothingBehind) {
  ConfigWindowHolder holder(parts);
  ASSERT_TRUE(holder.Open());
  holder.Window()->GetWindow().Close();
  driver.Run();
  const std::string preset_path = dir.Path() + "/Settings/" + settings.PresetName + ".set";
  const std::string preset = ReadFile(preset_path).value_or("missing");
  const int threads = ThreadCount();

  for (int opening = 0; opening < 50; ++opening) {
    ASSERT_TRUE(holder.Open());
    ConfigWindow& window = *holder.Window();
    for (int main = 0; main < kTabCounts[0]; ++main) {
      window.Notebook(Book::kMain).SelectPage(main);
      const Book nested = main == kProcessingTab ? Book::kProcessing : Book::kPlayer;
      if (main != kProcessingTab && main != kPlayerTab) continue;
      for (int index = 0; index < kTabCounts[static_cast<int>(nested)]; ++index) {
        window.Notebook(nested).SelectPage(index);
      }
    }
    if (opening % 2 == 0) window.ShowMessage2("Warning", "left open");
    driver.Advance(std::chrono::milliseconds(450));  // The clip ticker runs.
    window.GetWindow().Close();
    driver.Run();
    ASSERT_EQ(holder.Window(), nullptr);
    ASSERT_TRUE(driver.viewports.back()->destroyed);
  }
  EXPECT_EQ(ThreadCount(), threads);
  EXPECT_EQ(ReadFile(preset_path).value_or("missing"), preset);
  EXPECT_FALSE(cells.BLOCKSETUP || cells.blockShutdown);
}

}  // namespace
}  // namespace vexo::app::config

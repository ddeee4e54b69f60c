#include "vexo/config/config_window.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "libs/funcs/files.h"
#include "support/config/program_rig.h"

namespace vexo::app::config {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using zunt::Point;
using zunt::Size;

/// What the spy pages were asked, in order: "tab:duty".
std::vector<std::string> asked;

/// A page that records the frame's calls, and leaves what its notebook's table says it should.
class SpyPage final : public ConfigPage {
 public:
  SpyPage(ConfigFrame& frame, tovu::NotebookPage& /*page*/, std::string tab)
      : frame_(frame), tab_(std::move(tab)) {}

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

template <const char* kTab>
std::unique_ptr<ConfigPage> MakeSpy(ConfigFrame& frame, tovu::NotebookPage& page) {
  return std::make_unique<SpyPage>(frame, page, kTab);
}

// The real table, with spies in place of the pages.
#define SPY(name, text) constexpr char name[] = text;
SPY(kPre, "preprocessing")
SPY(kLev, "leveler")
SPY(kComp, "compressor")
SPY(kPost, "post-processing")
SPY(kFm, "fm")
SPY(kAm, "am")
SPY(kEq, "equalizer")
SPY(kPreset, "preset")
SPY(kSetup, "setup")
SPY(kPlayerSetup, "player setup")
SPY(kFormats, "formats")
SPY(kContainers, "containers")
SPY(kMessages, "messages")
SPY(kHistory, "history")
SPY(kDownloads, "downloads")
SPY(kLog, "log")
SPY(kTest, "test signal")
SPY(kCredits, "credits")
#undef SPY

constexpr const char* kSpyTabs[] = {
    kPre,         kLev,     kComp,       kPost,     kFm,      kAm,        kEq,  kPreset, kSetup,
    kPlayerSetup, kFormats, kContainers, kMessages, kHistory, kDownloads, kLog, kTest,   kCredits};

const std::vector<PageMaker> kSpies = [] {
  const PageMaker::Make makes[] = {
      &MakeSpy<kPre>,      &MakeSpy<kLev>,         &MakeSpy<kComp>,      &MakeSpy<kPost>,
      &MakeSpy<kFm>,       &MakeSpy<kAm>,          &MakeSpy<kEq>,        &MakeSpy<kPreset>,
      &MakeSpy<kSetup>,    &MakeSpy<kPlayerSetup>, &MakeSpy<kFormats>,   &MakeSpy<kContainers>,
      &MakeSpy<kMessages>, &MakeSpy<kHistory>,     &MakeSpy<kDownloads>, &MakeSpy<kLog>,
      &MakeSpy<kTest>,     &MakeSpy<kCredits>};
  std::vector<PageMaker> spies(PageMakers().begin(), PageMakers().end());
  for (size_t k = 0; k < spies.size(); ++k) spies[k].make = makes[k];
  return spies;
}();

/// The program with a configuration window to open, and the user at it once it is open.
class ConfigWindowTest : public testing::Test, public test::ProgramRig {
 protected:
  ConfigWindowTest() { asked.clear(); }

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

  std::string SettingsFile() { return ReadFile(dir.Path() + "/Settings/vexo.ini").value_or(""); }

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

}  // namespace
}  // namespace vexo::app::config

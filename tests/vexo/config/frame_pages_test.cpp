#include <gmock/gmock.h>

#include <algorithm>

#include "gui/tovu/display_ctrl.h"
#include "gui/tovu/radio_box.h"
#include "libs/funcs/files.h"
#include "support/config/window_rig.h"
#include "vexo/config/credits_page.h"
#include "vexocore/settings/version.h"

namespace vexo::app::config {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using namespace zunt;

/// The log, test signal and credits pages in a real window.
class FramePagesTest : public test::WindowRig {
 protected:
  /// Opens the window on a page of the main notebook.
  void Open(int tab) {
    settings.LastOpenTab = {tab, 0, 0};
    OpenWindow();
  }
  /// The window's controls of a kind on the page shown, from top to bottom.
  template <typename T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    for (Control* control : Shown()) {
      if (auto* typed = dynamic_cast<T*>(control)) found.push_back(typed);
    }
    std::ranges::stable_sort(found, {}, [](const T* control) { return control->Position().Y; });
    return found;
  }
  void Step(const tovu::ChoiceSelector& selector, bool up) {
    User().Click(up ? User().Plus(selector) : User().Minus(selector));
    User().Wait(600);
  }
};

constexpr int kTestSignalTab = 7;
constexpr int kLogTab = 8;
constexpr int kPageTop = 30;  // The main notebook's bar.

TEST_F(FramePagesTest, TheTestSignalPageStandsInItsBox) {
  Open(kTestSignalTab);
  const auto radios = All<tovu::RadioBox>();
  const auto selectors = All<tovu::ChoiceSelector>();
  ASSERT_EQ(radios.size(), 2u);
  ASSERT_EQ(selectors.size(), 2u);
  EXPECT_EQ(radios[0]->Position(), (Point{405, 73 + kPageTop}));
  EXPECT_EQ(radios[1]->Position(), (Point{405, 105 + kPageTop}));
  EXPECT_EQ(selectors[0]->Position(), (Point{410, 151 + kPageTop}));
  EXPECT_EQ(selectors[1]->Position(), (Point{410, 198 + kPageTop}));
  EXPECT_EQ(selectors[0]->GetSize(), (Size{190, 22}));
  const auto caption = [this](std::string_view text) {
    const std::optional<test::Drawn> drawn = User().FindText(text);
    return drawn ? drawn->bounds.Min : Point{-1, -1};
  };
  EXPECT_EQ(caption("freq.(Hz)").X, 410);
  EXPECT_EQ(caption("output (dB)").X, 410);
  for (const std::string_view choice : {"off", "high", "low", "L/R", "L", "R"}) {
    EXPECT_TRUE(User().FindText(choice)) << choice;
  }
}

TEST_F(FramePagesTest, TestControlsTellTheEngineAndOnlyTheLevelIsStored) {
  Open(kTestSignalTab);
  const auto selectors = All<tovu::ChoiceSelector>();
  EXPECT_EQ(selectors[0]->SelectionInt(), 400) << "the stored frequency";
  EXPECT_DOUBLE_EQ(selectors[1]->SelectionFloat(), 0);
  EXPECT_THAT(TakeSentKeys(), IsEmpty());

  User().ClickText("high");
  User().Wait(600);
  User().ClickText("R");
  User().Wait(600);
  Step(*selectors[0], true);
  Step(*selectors[1], false);
  const std::vector<core::SndSignal> sent = TakeSent();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].Cmd, "testmode");
  EXPECT_EQ(sent[0].TestMode, core::kTestHigh);
  EXPECT_EQ(sent[1].Cmd, "testlr");
  EXPECT_EQ(sent[1].TestToneLR, core::kTestRight);
  EXPECT_EQ(sent[2].Cmd, "testfreq");
  EXPECT_EQ(sent[2].TestFreq, 450);
  EXPECT_EQ(sent[3].Cmd, "volfreq");
  EXPECT_DOUBLE_EQ(sent[3].VolFreq, -0.1);
  EXPECT_EQ(cells.testSelection, core::kTestHigh);
  EXPECT_EQ(settings.TestFreq, 400) << "the frequency is not a setting";
  EXPECT_DOUBLE_EQ(settings.VolFreq, -0.1);

  // While the engine cannot be told, nothing changes but the controls.
  cells.BLOCKSND = true;
  User().ClickText("low");
  User().Wait(600);
  User().ClickText("L");
  User().Wait(600);
  Step(*selectors[0], true);
  Step(*selectors[1], false);
  EXPECT_THAT(TakeSentKeys(), IsEmpty());
  EXPECT_EQ(cells.testSelection, core::kTestHigh);
  EXPECT_DOUBLE_EQ(settings.VolFreq, -0.1);
  cells.BLOCKSND = false;

  CloseWindow();
  Open(kTestSignalTab);
  const auto radios = All<tovu::RadioBox>();
  EXPECT_EQ(radios[0]->Selection(), core::kTestHigh) << "the mode last sent";
  EXPECT_EQ(radios[1]->Selection(), core::kTestBoth) << "the channels start on L/R";
  EXPECT_EQ(All<tovu::ChoiceSelector>()[0]->SelectionInt(), 400);
  EXPECT_DOUBLE_EQ(All<tovu::ChoiceSelector>()[1]->SelectionFloat(), -0.1);
}

TEST_F(FramePagesTest, AFrequencyOffTheListShowsTheFirstEntry) {
  settings.TestFreq = 430;
  Open(kTestSignalTab);
  EXPECT_EQ(All<tovu::ChoiceSelector>()[0]->SelectionInt(), 50);
}

TEST_F(FramePagesTest, TheLogPageShowsTheLogAgainWhenItComesOnScreenAndDeletesIt) {
  const std::string log_path = logs.PathOf("vexolog.txt");
  ASSERT_TRUE(SaveFile(log_path, "[2026-12-28] [x] first\n"));
  Open(kLogTab);
  tovu::DisplayCtrl& display = *All<tovu::DisplayCtrl>()[0];
  EXPECT_EQ(display.Text(), logs.ReadLog());
  EXPECT_THAT(display.Text(), testing::HasSubstr(":x first"));

  User().Click({102, 18});  // "fm"
  logs.WriteLog("written meanwhile");
  User().Click({497, 18});  // "log"
  EXPECT_THAT(display.Text(), testing::HasSubstr("written meanwhile"));

  User().Click({56, 544});  // "delete"
  EXPECT_FALSE(Exist(log_path));
  EXPECT_EQ(display.Text(), "");
  User().Wait(600);
  User().Click({56, 544});
  EXPECT_EQ(display.Text(), "");
}

TEST_F(FramePagesTest, TheCreditsPageShowsTheCredits) {
  Open(9);
  const auto displays = All<tovu::DisplayCtrl>();
  ASSERT_EQ(displays.size(), 1u);
  EXPECT_EQ(displays[0]->Text(), core::Credits());
  EXPECT_THAT(core::Credits(), testing::StartsWith("You are using Vexo v26.2 - 64 bit\n"));
  EXPECT_THAT(core::Credits(), testing::EndsWith("ohne jede Gewährleistung bereitgestellt.\n"));
  EXPECT_EQ(displays[0]->GetSize(), (Size{980, 470}));
}

TEST(CreditsFont, IsCutTowardZero) {
  EXPECT_EQ(CreditsPage::FontSize(1), 14);
  EXPECT_EQ(CreditsPage::FontSize(1.25), 17);
  EXPECT_EQ(CreditsPage::FontSize(1.5), 21);
}

}  // namespace
}  // namespace vexo::app::config

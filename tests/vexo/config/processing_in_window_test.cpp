#include <gmock/gmock.h>

#include <algorithm>

#include "gui/tovu/check_box.h"
#include "processing_window.h"
#include "support/config/window_rig.h"

namespace vexo::test {
namespace {

using namespace zunt;
using testing::HasSubstr;

/// The processing pages in the whole window, which saves the settings when it closes.
class ProcessingInWindowTest : public WindowRig {
 protected:
  void SetUp() override { Open(); }

  void Open() {
    settings.LastOpenTab = {0, 0, 0};
    OpenWindow();
  }

  void Choose(std::string_view caption, double value, int nth = 0) {
    StepOnto(User(), dynamic_cast<tovu::ChoiceSelector&>(ControlUnder(Shown(), caption, nth)),
             value);
  }
};

// The tabs of the processing notebook, at scale 1.
constexpr Point kTabs[] = {{44, 48}, {117, 48}, {182, 48}, {269, 48}};
constexpr Point kLevelerTab = kTabs[ProcessingWindow::kLeveler];
constexpr Point kPostprocessingTab = kTabs[ProcessingWindow::kPostprocessing];

TEST_F(ProcessingInWindowTest, StepsOfDriveAndLineOutReachTheirFilesAtTheClose) {
  ASSERT_EQ(settings.DriveVol, 30);
  User().Click(kLevelerTab);
  for (int click = 0; click < 3; ++click) {
    User().Click({262, 171});  // The plus of "drive (dB)"
    User().Wait(600);
  }
  User().Click(kPostprocessingTab);
  User().Click({906, 156});  // The plus of "line out(dB)"
  User().Wait(600);
  CloseWindow();
  EXPECT_THAT(dir.Read("Settings/web.set"), HasSubstr("drivevol=:=33\r\n"));
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("mainvol=:=-59\r\n"));
}

TEST_F(ProcessingInWindowTest, ScaledChoicesAreSavedInTheirStoredForms) {
  for (const ScaledChoice& choice : ScaledChoices()) {
    User().Click(kTabs[choice.page]);
    Choose(choice.caption, choice.chosen, choice.nth);
  }
  CloseWindow();
  for (const ScaledChoice& choice : ScaledChoices()) {
    EXPECT_THAT(dir.Read(std::string(choice.file)),
                HasSubstr(fmt::format("{}=:={}\r\n", choice.key, choice.stored)));
  }
}

TEST_F(ProcessingInWindowTest, TheClipMeterShowsThePresenceClipperFallingWhileOnScreen) {
  const Rect meter = CombineToRect({666, 223 + 60}, {187, 22});
  const auto lit_width = [&] {
    int width = 0;
    for (const Drawn& drawn : User().Drawing()) {
      if (drawn.kind == Drawn::Kind::kRect && drawn.color == Color{0.7f, 0.4f, 0, 1} &&
          meter.Contains(drawn.bounds.Min)) {
        width = std::max(width, drawn.bounds.Max.X - meter.Min.X);
      }
    }
    return width;
  };
  EXPECT_EQ(lit_width(), 0);
  cells.CLIPDATA = 11;  // 5.5 dB of the meter's 10
  User().Wait(200);
  EXPECT_EQ(lit_width(), 187 * 10 / 20) << "one step lower after a tick";
  User().Wait(1000);
  EXPECT_EQ(lit_width(), 187 * 5 / 20);
}

// Ctrl+P in the main window, while the leveler page is on screen; also after a tick on the box
// while the engine could not be told, which only the box knew of.
TEST_F(ProcessingInWindowTest, TheBypassBoxShowsWhatCtrlPSwitches) {
  User().Click(kLevelerTab);
  tovu::CheckBox* box = nullptr;
  for (Control* control : Shown()) {
    if (auto* check = dynamic_cast<tovu::CheckBox*>(control);
        check && check->Text() == "processing chain active") {
      box = check;
    }
  }
  ASSERT_TRUE(box);
  const app::Shortcut& ctrl_p = *std::ranges::find(app::kShortcuts, KeyP, &app::Shortcut::key);
  const auto press_ctrl_p = [&](bool bypassed) {
    parts.ToggleShortcut(ctrl_p);
    driver.Run();
    EXPECT_EQ(box->IsChecked(), !bypassed);
    EXPECT_EQ(cells.processOff, bypassed);
    const std::vector<core::SndSignal> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Cmd, "processoff");
    EXPECT_EQ(sent[0].NoProcess, bypassed);
  };
  ASSERT_TRUE(box->IsChecked());
  press_ctrl_p(true);
  press_ctrl_p(false);

  cells.BLOCKSND = true;
  User().Click(*box);
  EXPECT_TRUE(cells.processOff);
  EXPECT_THAT(TakeSent(), testing::IsEmpty());
  press_ctrl_p(false);
}

TEST_F(ProcessingInWindowTest, AnEncoderKeepsTheLinePeakControlOnThroughAPresetAction) {
  CloseWindow();
  settings.EncoderMode = core::kEncoderFm;
  settings.LinePeakOn = false;
  Open();
  app::config::EncoderControls& encoder = Window().Encoder();
  const auto expect_encoder_state = [&] {
    EXPECT_TRUE(encoder.linePeakCheck->IsChecked());
    EXPECT_FALSE(encoder.linePeakCheck->IsEnabled());
    EXPECT_FALSE(encoder.lineClip->IsEnabled()) << "the drive follows LinePeakOn";
    EXPECT_FALSE(encoder.highPassCheck->IsEnabled());
  };
  expect_encoder_state();
  Window().ApplySettingsToControls();
  expect_encoder_state();

  settings.EncoderMode = core::kEncoderLine;
  settings.LinePeakOn = true;
  Window().ApplySettingsToControls();
  EXPECT_TRUE(encoder.linePeakCheck->IsChecked());
  EXPECT_TRUE(encoder.linePeakCheck->IsEnabled());
  EXPECT_TRUE(encoder.lineClip->IsEnabled());
  EXPECT_THAT(TakeSent(), testing::IsEmpty());
}

}  // namespace
}  // namespace vexo::test

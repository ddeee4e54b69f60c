#include <gmock/gmock.h>

#include "gui/tovu/parts/stepper.h"
#include "gui/tovu/radio_box.h"
#include "output_pages_rig.h"
#include "support/config/setting_field.h"

namespace vexo::app::config {
namespace {

using core::SettingsClass;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

using test::Field;
using test::OutputPagesTest;

bool Enabled(const zunt::Control* control) {
  return dynamic_cast<const tovu::Widget&>(*control).IsEnabled();
}

class OutputPagesWalk : public test::OutputPagesTest {
 protected:
  /// Moves a control as a user would: a tick, the plus of a stepper, another choice of a radio
  /// box. Returns false for a control that takes no such move.
  bool Move(zunt::Control& control) {
    const zunt::Size size = control.GetSize();
    Wait(600);  // Never a double click.
    if (auto* box = dynamic_cast<tovu::CheckBox*>(&control)) {
      Click(*box);
    } else if (dynamic_cast<tovu::Stepper*>(&control)) {
      Click(Plus(control));
    } else if (auto* radio = dynamic_cast<tovu::RadioBox*>(&control)) {
      // The first choice, or when that is the selected one, the last: at the far end of a row,
      // at the foot of a column.
      const bool column = size.H > 3 * size.W / 4;
      const zunt::Point last =
          column ? zunt::Point{10, size.H - 8} : zunt::Point{size.W - 10, size.H / 2};
      const zunt::Point first = column ? zunt::Point{10, 20} : zunt::Point{8, size.H / 2};
      Click(At(control, radio->Selection() == 0 ? last : first));
    } else {
      return false;
    }
    return true;
  }

  struct Expected {
    std::string key;  // Empty: the control sends nothing and writes nothing.
    test::SettingField field;
    double change;  // Of the stored value.
  };

  /// Moves every enabled control of a page but the encoder switches, in the order the page made
  /// them, and checks that each wrote its own field in stored form and sent its own key.
  void MoveEveryControl(const tovu::NotebookPage& page, const std::vector<Expected>& expected) {
    std::vector<std::string> keys;
    size_t next = 0;
    for (const auto& held : page.Controls()) {
      zunt::Control* control = held.Get();
      if (!control || control == encoder.fmCheck || control == encoder.outputSelection ||
          control == encoder.amActive) {
        continue;
      }
      const auto* widget = dynamic_cast<const tovu::Widget*>(control);
      if (!widget || !widget->IsEnabled()) continue;
      const SettingsClass before = settings;
      if (!Move(*control)) continue;
      ASSERT_LT(next, expected.size()) << "a control more than expected: " << control->CtrlType();
      const Expected& want = expected[next++];
      const std::vector<core::SndSignal> sent = TakeSent();
      if (want.key.empty()) {
        EXPECT_THAT(sent, IsEmpty()) << control->CtrlType() << " " << next;
        continue;
      }
      ASSERT_EQ(sent.size(), 1u) << want.key;
      keys.push_back(sent[0].Cmd);
      EXPECT_DOUBLE_EQ(want.field(settings) - want.field(before), want.change) << want.key;
      EXPECT_DOUBLE_EQ(want.field(sent[0]), want.field(settings))
          << want.key << " is sent as stored";
    }
    EXPECT_EQ(next, expected.size());
    std::vector<std::string> want_keys;
    for (const Expected& want : expected) {
      if (!want.key.empty()) want_keys.push_back(want.key);
    }
    EXPECT_THAT(keys, ElementsAreArray(want_keys));
  }
};

TEST_F(OutputPagesWalk, EveryFmControlWritesItsFieldAndSendsItsKey) {
  settings.Srate = core::kMultiplexRate;
  settings.EncoderMode = core::kEncoderFm;
  settings.OutputMode = core::kOutputMultiplex;
  settings.FmPeakOn = false;  // Ticking it enables the clipping that follows.
  settings.RdsOn = true;
  settings.PreEm = 50;
  Open(1);
  EXPECT_THAT(TakeSentKeys(), IsEmpty()) << "showing the settings sends nothing";

  MoveEveryControl(fm_page, {{"basefltr", Field(&SettingsClass::FmBaseFltr), 100},
                             {"fmpeakon", Field(&SettingsClass::FmPeakOn), 1},
                             {"slevel", Field(&SettingsClass::Slevel), 1},
                             {"preem", Field(&SettingsClass::PreEm), -50},
                             {"pilotshift", Field(&SettingsClass::PilotShift), 1},
                             {"pilotlevel", Field(&SettingsClass::PilotLevel), 1},
                             {"mpxvol", Field(&SettingsClass::MpxVol), 1},
                             {"setrds", Field(&SettingsClass::RdsOn), -1},
                             {"", {}, 0},    // "time sync" waits for "send data",
                             {"", {}, 0}});  // and so does "rbds".
}

TEST_F(OutputPagesWalk, EveryAmControlWritesItsFieldAndSendsItsKey) {
  settings.EncoderMode = core::kEncoderAm;
  settings.AmMono = settings.AmPre = settings.AmPeakOn = false;
  settings.AmCompActive = true;
  settings.AmMode = 0;
  Open(2);
  EXPECT_THAT(Texts(), testing::Contains("frequency range")) << "on the radio box's frame";

  MoveEveryControl(am_page, {{"ammono", Field(&SettingsClass::AmMono), 1},
                             {"ampre", Field(&SettingsClass::AmPre), 1},
                             {"ammode", Field(&SettingsClass::AmMode), 3},
                             {"ampeakon", Field(&SettingsClass::AmPeakOn), 1},
                             {"amclip", Field(&SettingsClass::AmClip), 1},
                             {"amcompactive", Field(&SettingsClass::AmCompActive), -1},
                             {"amcompclip", Field(&SettingsClass::AmCompClip), 1},
                             {"amvol", Field(&SettingsClass::AmVol), 1}});
}

TEST_F(OutputPagesWalk, EveryEqualizerControlWritesItsFieldAndSendsItsKey) {
  settings.EqActive = {};
  settings.LowShelfActive = settings.HighShelfActive = false;
  settings.EqPostProcess = true;
  Open(3);

  std::vector<Expected> expected;
  const double step_hz[] = {5, 10, 50, 100, 250};
  for (int band = 0; band < core::kBands; ++band) {
    const std::string n = std::to_string(band + 1);
    expected.push_back({"eq" + n + "active", Field(&core::PresetValues::EqActive, band), 1});
    expected.push_back(
        {"eq" + n + "freq", Field(&core::PresetValues::EqFreq, band), step_hz[band]});
    expected.push_back({"eq" + n + "gain", Field(&core::PresetValues::EqGain, band), 0.5});
    expected.push_back({"eq" + n + "q", Field(&core::PresetValues::EqQ, band), 0.5});
  }
  expected.insert(expected.end(), {{"lowshelfactive", Field(&SettingsClass::LowShelfActive), 1},
                                   {"lowshelffreq", Field(&SettingsClass::LowShelfFreq), 10},
                                   {"lowshelfgain", Field(&SettingsClass::LowShelfGain), 0.5},
                                   {"highshelfactive", Field(&SettingsClass::HighShelfActive), 1},
                                   {"highshelffreq", Field(&SettingsClass::HighShelfFreq), 100},
                                   {"highshelfgain", Field(&SettingsClass::HighShelfGain), 0.5},
                                   {"eqpostprocess", Field(&SettingsClass::EqPostProcess), -1}});
  MoveEveryControl(equalizer_page, expected);
}

TEST_F(OutputPagesWalk, TheEncoderModeEnablesOnlyWhatItCanUse) {
  struct State {
    bool enabled, checked;
    bool operator==(const State&) const = default;
  };
  constexpr bool T = true, F = false;
  const struct Case {
    const char* what;
    int64_t mode, output;
    double srate;
    bool fm_peak, am_peak, line_peak;
    State fm_check;
    bool mono, fm, clipping, multiplex;
    State am_active;
    bool am, drive, high_pass;
    State line_peak_check;
  } cases[] = {
      // A row a case, in the order of the record: the settings, then what the controls show.
      // clang-format off
      {"fm multiplex",                      1, 1, 192000, T, T, F, {T, T}, F, T, T, T, {T, F}, F, F, F, {F, T}},
      {"fm stereo stored below 192 kHz",    1, 1, 48000,  T, T, F, {T, T}, F, T, F, F, {T, F}, F, F, F, {F, T}},
      {"fm multiplex without peak control", 1, 1, 192000, F, T, F, {T, T}, F, T, F, T, {T, F}, F, F, F, {F, T}},
      {"fm mono",                           1, 0, 192000, T, T, F, {T, T}, T, T, F, F, {T, F}, F, F, F, {F, T}},
      {"am",                                2, 1, 192000, T, T, F, {F, F}, F, F, F, F, {T, T}, T, T, F, {F, T}},
      {"am without peak control",           2, 0, 48000,  T, F, F, {F, F}, T, F, F, F, {T, T}, T, F, F, {F, T}},
      {"line",                              0, 1, 192000, T, T, F, {T, F}, F, F, F, F, {T, F}, F, F, T, {T, F}},
      {"line with its peak control",        0, 0, 48000,  T, T, T, {T, F}, T, F, F, F, {T, F}, F, F, T, {T, T}},
      // clang-format on
  };
  Open(1);
  const auto all = [](const std::vector<zunt::Control*>& controls, bool enabled) {
    return std::ranges::all_of(controls, [&](auto* c) { return Enabled(c) == enabled; });
  };
  const auto state = [](const tovu::CheckBox* box) {
    return State{box->IsEnabled(), box->IsChecked()};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings.EncoderMode = c.mode;
    settings.OutputMode = c.output;
    settings.Srate = c.srate;
    settings.FmPeakOn = c.fm_peak;
    settings.AmPeakOn = c.am_peak;
    settings.LinePeakOn = c.line_peak;
    frame.UpdateEncoderControls();
    EXPECT_EQ(state(encoder.fmCheck), c.fm_check);
    EXPECT_EQ(state(encoder.outputSelection), (State{true, c.mono}));
    EXPECT_TRUE(all(encoder.fmControls, c.fm));
    EXPECT_TRUE(all(encoder.fmClipping, c.clipping));
    EXPECT_TRUE(all(encoder.multiplexControls, c.multiplex));
    EXPECT_EQ(state(encoder.amActive), c.am_active);
    EXPECT_TRUE(all(encoder.amControls, c.am));
    EXPECT_TRUE(all(encoder.amDrive, c.drive));
    EXPECT_EQ(encoder.highPassCheck->IsEnabled(), c.high_pass);
    EXPECT_EQ(state(encoder.linePeakCheck), c.line_peak_check);
  }
  EXPECT_EQ(settings.LinePeakOn, true) << "the rule changes no setting";
  EXPECT_THAT(TakeSentKeys(), IsEmpty());
}

// The points are those of the window at scale 1, under the main notebook's bar.
constexpr zunt::Point kFmCheck{25, 98}, kMono{25, 140}, kAmCheck{25, 88};

TEST_F(OutputPagesTest, FmComesBackWhenAmIsSwitchedOffInTheSameOpening) {
  settings.EncoderMode = core::kEncoderLine;
  Open(1);
  Click(kFmCheck);
  EXPECT_EQ(settings.EncoderMode, core::kEncoderFm);
  EXPECT_TRUE(cells.fmOn);
  EXPECT_FALSE(encoder.highPassCheck->IsEnabled());

  notebook->SelectPage(2);
  Wait(600);
  Click(kAmCheck);
  EXPECT_EQ(settings.EncoderMode, core::kEncoderAm);
  EXPECT_FALSE(encoder.fmCheck->IsChecked());
  EXPECT_FALSE(encoder.fmCheck->IsEnabled()) << "fm cannot come on while am is";

  Wait(600);
  Click(kAmCheck);
  EXPECT_EQ(settings.EncoderMode, core::kEncoderFm);
  EXPECT_TRUE(encoder.fmCheck->IsChecked());
  EXPECT_TRUE(encoder.fmCheck->IsEnabled());
  std::vector<int64_t> modes;
  for (const core::SndSignal& sent : TakeSent()) {
    EXPECT_EQ(sent.Cmd, "encodermode");
    modes.push_back(sent.EncoderMode);
  }
  EXPECT_THAT(modes, ElementsAre(1, 2, 1));
}

TEST_F(OutputPagesTest, AWindowOpenedWithAmOnGoesBackToTheLineOutput) {
  settings.EncoderMode = core::kEncoderAm;
  settings.LinePeakOn = false;
  Open(2);
  EXPECT_FALSE(cells.fmOn);
  Click(kAmCheck);
  EXPECT_EQ(settings.EncoderMode, core::kEncoderLine);
  EXPECT_TRUE(encoder.highPassCheck->IsEnabled());
  EXPECT_TRUE(encoder.linePeakCheck->IsEnabled());
  EXPECT_FALSE(encoder.linePeakCheck->IsChecked()) << "the line peak control shows its setting";
}

TEST_F(OutputPagesTest, FmBelow192kHzStaysMono) {
  settings.Srate = 48000;
  settings.EncoderMode = core::kEncoderFm;
  settings.OutputMode = core::kOutputMono;
  Open(1);
  ASSERT_TRUE(encoder.outputSelection->IsChecked());

  Click(kMono);
  EXPECT_TRUE(encoder.outputSelection->IsChecked());
  EXPECT_EQ(settings.OutputMode, core::kOutputMono);
  const std::vector<core::SndSignal> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Cmd, "outputmode");
  EXPECT_EQ(sent[0].OutputMode, core::kOutputMono);
  for (const zunt::Control* control : encoder.multiplexControls) EXPECT_FALSE(Enabled(control));

  // Fm was on when the window opened, so it comes back after am.
  notebook->SelectPage(2);
  for (int click = 0; click < 2; ++click) {
    Wait(600);
    Click(kAmCheck);
  }
  EXPECT_EQ(settings.EncoderMode, core::kEncoderFm);

  // With fm off, "mono" follows the box at any rate.
  settings.EncoderMode = core::kEncoderLine;
  frame.UpdateEncoderControls();
  notebook->SelectPage(1);
  Wait(600);
  Click(kMono);
  EXPECT_EQ(settings.OutputMode, core::kOutputMultiplex);
}

TEST_F(OutputPagesTest, BlockedSendsStillSwitchTheControls) {
  settings.Srate = core::kMultiplexRate;
  settings.EncoderMode = core::kEncoderLine;
  settings.OutputMode = core::kOutputMultiplex;
  Open(1);
  cells.BLOCKSND = true;
  Click(kFmCheck);
  EXPECT_EQ(settings.EncoderMode, core::kEncoderFm);
  EXPECT_TRUE(Enabled(encoder.multiplexControls.front()));
  EXPECT_THAT(TakeSentKeys(), IsEmpty());
}

class OutputPagesLayout : public testing::TestWithParam<double> {};

TEST_P(OutputPagesLayout, NothingIsCutOrOverlaps) {
  test::OutputPagesRig rig(GetParam());
  rig.Open();
  const zunt::Rect window = zunt::CombineToRect({}, rig.window->GetSize());
  // Margins may touch: a caption's line box reaches into the frame below it, a text into the
  // first choice's margin of a radio box beside it.
  const int sliver = rig.units.space6;
  const auto overlap = [&](zunt::Rect a, zunt::Rect b) {
    const zunt::Rect common{a.Min.Max(b.Min), a.Max.Min(b.Max)};
    return common.W() > sliver && common.H() > sliver;
  };
  for (const tovu::NotebookPage* page : {&rig.fm_page, &rig.am_page, &rig.equalizer_page}) {
    std::vector<std::pair<zunt::Rect, std::string_view>> placed;
    for (const auto& held : page->Controls()) {
      const zunt::Control& control = *held.Get();
      const zunt::Rect rect = zunt::CombineToRect(control.WindowPoint(), control.GetSize());
      EXPECT_TRUE(window.Contains(rect.Min) && rect.Max.X <= window.Max.X &&
                  rect.Max.Y <= window.Max.Y)
          << control.CtrlType() << " " << testing::PrintToString(rect) << " is cut";
      // Frames hold controls; a line divides inside one.
      if (control.CtrlType() == "STATICBOX" || control.CtrlType() == "STATICLINE") continue;
      for (const auto& [other, type] : placed) {
        EXPECT_FALSE(overlap(rect, other))
            << control.CtrlType() << " " << testing::PrintToString(rect) << " overlaps " << type
            << " " << testing::PrintToString(other);
      }
      placed.emplace_back(rect, control.CtrlType());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, OutputPagesLayout, testing::Values(1.0, 2.0));

}  // namespace
}  // namespace vexo::app::config
